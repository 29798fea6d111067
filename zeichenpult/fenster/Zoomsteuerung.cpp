#include "fenster/Zoomsteuerung.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace zeichenpult::intern {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits that starts at i.
std::size_t ziffern(std::string_view s, std::size_t i) {
    std::size_t n = 0;
    while (i + n < s.size() && istZiffer(s[i + n])) ++n;
    return n;
}

// Whether s is exactly one decimal number in the accepted form.
bool istZahl(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t vorne = ziffern(s, i);
    i += vorne;
    std::size_t hinten = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        hinten = ziffern(s, i);
        i += hinten;
    }
    if (vorne == 0 && hinten == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t exponent = ziffern(s, i);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == s.size();
}

}  // namespace

Zoomsteuerung::Zoomsteuerung(Zeichenpult& pult, Zoomfeld& feld, std::function<void()> auffrischen)
    : pult(pult), feld(feld), auffrischen(std::move(auffrischen)) {}

std::optional<double> Zoomsteuerung::LeseZahl(std::string_view s) {
    if (!istZahl(s)) return std::nullopt;
    // from_chars takes no leading plus; the syntax has been checked already.
    if (s.front() == '+') s.remove_prefix(1);
    double wert = 0;
    const auto [ende, fehler] =
        std::from_chars(s.data(), s.data() + s.size(), wert, std::chars_format::general);
    if (fehler != std::errc() || ende != s.data() + s.size()) return std::nullopt;
    return wert;
}

std::string Zoomsteuerung::Formatiere(float zoom) {
    // Enough for the longest fixed form of any float (39 digits before the point).
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(
        puffer, puffer + sizeof puffer, static_cast<double>(zoom), std::chars_format::fixed, 1);
    if (fehler != std::errc()) return {};
    return std::string(puffer, ende);
}

void Zoomsteuerung::Aendern(const std::string& s) {
    std::optional<double> kandidat = LeseZahl(s);
    if (s == "plus") kandidat = static_cast<double>(pult.Zoom.load() + Schritt);
    if (s == "minus") kandidat = static_cast<double>(pult.Zoom.load() - Schritt);

    // NaN fails both comparisons and is rejected with the values out of range.
    if (!kandidat || !(*kandidat >= Minimum && *kandidat < Maximum)) {
        feld.SetzeText(Formatiere(pult.Zoom.load()));
        return;
    }

    // The candidate lies in the float range here, so the conversion is defined.
    const auto zoom = static_cast<float>(*kandidat);
    pult.Zoom.store(zoom);
    if (pult.Mal) pult.Mal->Zoom.store(zoom);
    feld.SetzeText(Formatiere(zoom));
    if (auffrischen) auffrischen();
}

}  // namespace zeichenpult::intern
