// Runs the zoom handler on fuzzer-chosen texts from a fuzzer-chosen zoom, with a field that
// behaves like the toolkit's line edit: writing a different text calls the handler again at once.
// After every text both zoom copies agree, the zoom is valid, the field shows it with one
// decimal as the C library prints it, and the nesting stays shallow. The zoom, the field and the
// refreshes are also held against a model built on strtod and snprintf, and LeseZahl against a
// separate check of the number form plus strtod.
//
// Input: four bytes, the bits of the starting zoom (mapped onto the valid floats when they are
// not one), then texts separated by "\n". The text "\x01" is a wheel step up and "\x02" one
// down: the handler gets "plus" or "minus" with the field unchanged. Any other text is typed.

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Testfeld.h"
#include "fenster/Zoomsteuerung.h"
#include "flaeche/Zeichenpult.h"

using namespace zeichenpult::intern;

namespace {

[[noreturn]] void fehler(const char* was, std::string_view text) {
    std::fprintf(stderr, "%s, Text (%zu Bytes): ", was, text.size());
    for (const char c : text.substr(0, 80)) std::fprintf(stderr, "%02x ", c & 0xFF);
    std::fprintf(stderr, "\n");
    std::abort();
}

std::string einstellig(float zoom) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.1f", static_cast<double>(zoom));
    return puffer;
}

bool gleich(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The number form, scanned with the C library's span functions: [+-] digits [. digits]
// [e [+-] digits], with digits on at least one side of the point.
bool hatZahlform(const std::string& s) {
    const char* p = s.c_str();
    const char* const ende = p + s.size();
    if (*p == '+' || *p == '-') ++p;
    std::size_t ziffern = std::strspn(p, "0123456789");
    p += ziffern;
    if (*p == '.') {
        ++p;
        const std::size_t nach = std::strspn(p, "0123456789");
        p += nach;
        ziffern += nach;
    }
    if (ziffern == 0) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        const std::size_t exponent = std::strspn(p, "0123456789");
        if (exponent == 0) return false;
        p += exponent;
    }
    // A NUL inside the text ends the scan early and leaves bytes over.
    return p == ende;
}

struct Gelesen {
    std::optional<double> wert;
    // strtod reported a result too small for a normal double.
    bool unterlauf = false;
};

// The text as strtod reads it in the C locale; beyond the double range it is none.
Gelesen leseReferenz(const std::string& s) {
    if (!hatZahlform(s)) return {};
    errno = 0;
    char* ende = nullptr;
    const double w = std::strtod(s.c_str(), &ende);
    if (ende != s.c_str() + s.size()) fehler("strtod las die Zahlform nicht ganz", s);
    if (errno == ERANGE && std::isinf(w)) return {};
    return {w, errno == ERANGE};
}

void pruefeLeseZahl(const std::string& s) {
    const std::optional<double> ist = Zoomsteuerung::LeseZahl(s);
    const Gelesen soll = leseReferenz(s);
    if (soll.unterlauf && !ist) return;  // a value that vanishes below the doubles may be refused
    if (ist.has_value() != soll.wert.has_value()) fehler("LeseZahl nimmt anderes an", s);
    if (ist && std::bit_cast<std::uint64_t>(*ist) != std::bit_cast<std::uint64_t>(*soll.wert)) {
        fehler("LeseZahl liest einen anderen Wert", s);
    }
}

// The handler as the toolkit sees it, on a model state.
struct Modell {
    float zoom = 1.0f;
    std::string feld;
    std::vector<float> auffrischungen;

    void setzeText(const std::string& t) {
        if (t == feld) return;
        feld = t;
        aendern(t);
    }

    void aendern(const std::string& s) {
        std::optional<double> kandidat = leseReferenz(s).wert;
        if (s == "plus") kandidat = static_cast<double>(zoom + 0.1f);
        if (s == "minus") kandidat = static_cast<double>(zoom - 0.1f);
        if (!kandidat || std::isnan(*kandidat) || *kandidat < 0.1 || *kandidat >= 30) {
            setzeText(einstellig(zoom));
            return;
        }
        zoom = static_cast<float>(*kandidat);
        setzeText(einstellig(zoom));
        auffrischungen.push_back(zoom);
    }
};

struct Aufbau {
    std::unique_ptr<Zeichenpult> pult = NewZeichenpultOhneFenster();
    Testfeld feld;
    std::vector<float> auffrischungen;
    Zoomsteuerung steuerung{*pult, feld, [this] {
                                if (!gleich(pult->Zoom.load(), pult->Mal->Zoom.load())) {
                                    fehler("Auffrischen mit zwei Zoomwerten", feld.Text);
                                }
                                auffrischungen.push_back(pult->Mal->Zoom.load());
                            }};
    Aufbau() {
        feld.Steuerung = &steuerung;
        // The outer call is depth 1; "1.25" needs 2, and nothing should need more than 3.
        feld.BeimAufruf = [this](const std::string& t) {
            if (feld.Tiefe > 3) fehler("Zoom ruft sich zu tief verschachtelt auf", t);
        };
    }
};

Aufbau& aufbau() {
    static Aufbau* const a = new Aufbau();
    return *a;
}

// Every float from 0.1f to 30.0f: the valid zooms and the 30 that a candidate just below 30
// becomes in single precision.
float startzoom(std::uint32_t bits) {
    const float f = std::bit_cast<float>(bits);
    if (static_cast<double>(f) >= 0.1 && static_cast<double>(f) <= 30.0) return f;
    const std::uint32_t unten = std::bit_cast<std::uint32_t>(0.1f);
    const std::uint32_t oben = std::bit_cast<std::uint32_t>(30.0f);
    return std::bit_cast<float>(unten + bits % (oben - unten + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 4) return 0;
    std::uint32_t bits = 0;
    std::memcpy(&bits, daten, 4);
    const std::string_view rest(reinterpret_cast<const char*>(daten) + 4, groesse - 4);

    // The formatting itself, for any finite float the bytes give.
    const float roh = std::bit_cast<float>(bits);
    if (std::isfinite(roh) && Zoomsteuerung::Formatiere(roh) != einstellig(roh)) {
        fehler("Formatiere anders als %.1f", einstellig(roh));
    }

    Aufbau& a = aufbau();
    const float start = startzoom(bits);
    a.pult->Zoom.store(start);
    a.pult->Mal->Zoom.store(start);
    a.feld.Text = einstellig(start);
    a.feld.Aufrufe.clear();
    a.auffrischungen.clear();
    Modell m{start, a.feld.Text, {}};

    std::size_t pos = 0;
    for (;;) {
        const std::size_t nl = rest.find('\n', pos);
        const std::string text(rest.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
        pruefeLeseZahl(text);

        a.feld.Tiefe = 1;
        if (text == "\x01" || text == "\x02") {
            const std::string wort = text == "\x01" ? "plus" : "minus";
            a.steuerung.Aendern(wort);
            m.aendern(wort);
        } else {
            a.feld.Text = text;
            m.feld = text;
            a.steuerung.Aendern(text);
            m.aendern(text);
        }

        const float zoom = a.pult->Zoom.load();
        const auto z = static_cast<double>(zoom);
        if (!gleich(zoom, a.pult->Mal->Zoom.load())) fehler("Die Zoomkopien weichen ab", text);
        // A candidate just below 30 is stored as 30.0f, the one float at 30 the handler keeps.
        if (!(z >= 0.1 && (z < 30.0 || zoom == 30.0f))) fehler("Zoom ausserhalb [0.1, 30)", text);
        if (a.feld.Text != einstellig(zoom)) fehler("Feld zeigt nicht %.1f des Zooms", text);
        if (a.feld.Text != Zoomsteuerung::Formatiere(zoom)) fehler("Feld nicht Formatiere", text);
        if (!gleich(zoom, m.zoom) || a.feld.Text != m.feld)
            fehler("Zoom anders als im Modell", text);
        if (a.auffrischungen.size() != m.auffrischungen.size()) {
            fehler("Anders oft aufgefrischt als im Modell", text);
        }
        for (std::size_t i = 0; i < m.auffrischungen.size(); ++i) {
            if (!gleich(a.auffrischungen[i], m.auffrischungen[i])) {
                fehler("Mit anderem Zoom aufgefrischt als im Modell", text);
            }
        }

        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return 0;
}
