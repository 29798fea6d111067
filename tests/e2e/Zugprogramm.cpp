// A program on the board for the end-to-end tests of the repaints after drags: it draws a few
// fixed shapes, registers draggable rectangles, circles and a line, prints "bereit", and then
// answers these lines on standard input, each on the window's thread:
//
//   zoom TEXT        puts TEXT into the zoom field, as a user types it; answers "zoom Z" with
//                    the zoom in hexadecimal
//   ziehen N SAAT    N random drags of the draggable shapes through the surface's pointer
//                    handlers, each of a few steps of one to three cells, one step every 8 ms
//                    (a mouse at 125 Hz), so that the window paints in between; answers the
//                    state once the last step has been painted
//   versetzen N SAAT N random moves of the draggable shapes from this worker thread, by
//                    Versetzen to a place the window shows or by Verschieben of one to three
//                    cells, one every 8 ms; answers the state once the last one has been
//                    painted
//   groesse B H      resizes the window to B x H toolkit units; answers "groesse" once the
//                    window has painted
//   wechseln N SAAT  N random changes from this worker thread, one every 8 ms: a text set to a
//                    new content (longer, shorter, of several lines, with umlauts and signs
//                    the font has not), a shape or draggable entry taken off (Entfernen), one
//                    added (a circle, line, rectangle or text, by Hinzu or as an entry), a
//                    shape moved (Versetzen, Verschieben); answers the state once the last one
//                    has been painted
//   leeren N SAAT    N such changes, then Leeren at once; answers the state once painted
//   aufbauen N SAAT  N shapes and entries added at once, the first two entries; answers the
//                    state once painted
//   voll             repaints the whole board; answers "voll" once that paint has been done
//   zustand          answers the state
//
// The state reads "Raster H", the height of the board's view in device pixels, then
// "Form kreis:X,Y,R" (the checker's forms) for every shape but a text where it is now, one line
// each, "Text X,Y,INHALT" for every text; with a folder as the program's argument, "Bild DATEI",
// the board's picture (GetBild) as a PBM, and "Neu DATEI", every shape drawn afresh into a blank
// matrix; then "Zustand Ende". Drags come from inside the program, so the test needs no
// input injection on the platform; the toolkit paints them as it paints a real drag.
#include <QCoreApplication>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Empfaenger.h"
#include "Testzugang.h"
#include "Zeilenausgabe.h"
#include "flaeche/Zeichenpult.h"
#include "modell/Brettbild.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Matrix.h"
#include "modell/MausInterface.h"
#include "modell/Rechteck.h"
#include "modell/Text.h"
#include "modell/Verschiebbar.h"
#include "qt/Hauptfenster.h"

namespace {

// Where the states' pictures go; empty for none.
std::string ordner;

// The checker's form of a shape: kreis:X,Y,R, linie:X,Y,X2,Y2, rechteck:X,Y,B,H.
std::string pruefform(const zeichenpult::intern::Geo& g) {
    const std::string x = std::to_string(g.GetX()), y = std::to_string(g.GetY());
    if (const auto* k = dynamic_cast<const zeichenpult::intern::Kreis*>(&g))
        return "kreis:" + x + "," + y + "," + std::to_string(k->Radius);
    if (const auto* l = dynamic_cast<const zeichenpult::intern::Linie*>(&g))
        return "linie:" + x + "," + y + "," + std::to_string(g.GetX() + l->Breite) + "," +
               std::to_string(g.GetY() + l->Hoehe);
    if (const auto* r = dynamic_cast<const zeichenpult::intern::Rechteck*>(&g))
        return "rechteck:" + x + "," + y + "," + std::to_string(r->Breite) + "," +
               std::to_string(r->Hoehe);
    return "punkt:" + x + "," + y;
}

zeichenpult::intern::Hauptfenster* fenster(zeichenpult::intern::Zeichenpult& pult) {
    return dynamic_cast<zeichenpult::intern::Hauptfenster*>(pult.Fenster.load());
}

// A line of the state for a shape: its checker's form, or the text it writes.
std::string formzeile(const zeichenpult::intern::Geo& g) {
    if (const auto* t = dynamic_cast<const zeichenpult::intern::Text*>(&g)) {
        std::string inhalt = t->GetText();
        std::replace(inhalt.begin(), inhalt.end(), '\n', '|');
        return "Text " + std::to_string(g.GetX()) + "," + std::to_string(g.GetY()) + "," + inhalt;
    }
    return "Form " + pruefform(g);
}

// On the window's thread, while the worker waits for it, so nothing changes meanwhile.
std::string zustand(zeichenpult::intern::Zeichenpult& pult) {
    static int nummer = 0;
    std::string bericht;
    // Where the toolbar starts, in device pixels of the window.
    if (const auto* f = fenster(pult)) {
        const QWidget& raster = *f->Raster();
        bericht +=
            "Raster " + std::to_string(qRound(raster.height() * raster.devicePixelRatioF())) + "\n";
        bericht +=
            "Fenster " + std::to_string(f->width()) + " " + std::to_string(f->height()) + "\n";
    }
    // The shapes drawn by themselves, in the surface's order, apart from the surface's own
    // records of what changed.
    zeichenpult::intern::Matrix frisch = zeichenpult::intern::NewMatrix();
    for (const zeichenpult::intern::Geo* g : pult.Mal->Objekte()) {
        bericht += formzeile(*g) + "\n";
        g->Zeichnen(frisch);
    }
    for (const zeichenpult::intern::Verschiebbar* v : pult.Mal->Klickbar()) {
        bericht += formzeile(*v->Objekt) + "\n";
        v->Objekt->Zeichnen(frisch);
    }
    if (!ordner.empty()) {
        const std::string n = std::to_string(++nummer);
        const std::string bild = ordner + "/brett-" + n + ".pbm";
        const std::string neu = ordner + "/neu-" + n + ".pbm";
        if (pult.GetBild().SpeichereAlsPbm(bild)) bericht += "Bild " + bild + "\n";
        if (zeichenpult::intern::Brettbild(frisch).SpeichereAlsPbm(neu))
            bericht += "Neu " + neu + "\n";
    }
    return bericht + "Zustand Ende";
}

// Runs after everything already posted to the window's thread, the paints they ask for
// included: a zero timer fires once the event loop is idle again.
void nachDemMalen(std::function<void()> danach) {
    QTimer::singleShot(0, [danach = std::move(danach)] {
        QCoreApplication::sendPostedEvents();
        QTimer::singleShot(20, danach);
    });
}

// The cells the window shows at this zoom, less a margin, so that every change can be seen.
std::pair<int, int> sichtbar(float zoom) {
    return {std::clamp(static_cast<int>(408.0f / zoom) - 10, 20, 360),
            std::clamp(static_cast<int>(500.0f / zoom) - 10, 20, 460)};
}

// The random drags, one pointer event per timer tick.
class Zuege {
public:
    Zuege(zeichenpult::intern::Zeichenpult& pult, int anzahl, unsigned saat,
          std::promise<void> fertig)
        : pult(pult), zufall(saat), fertig(std::move(fertig)) {
        planen(anzahl);
    }

    void Starten() {
        auto* zeitgeber = new QTimer(fenster(pult));
        zeitgeber->setInterval(8);
        QObject::connect(zeitgeber, &QTimer::timeout, zeitgeber, [this, zeitgeber] {
            if (weiter()) return;
            zeitgeber->stop();
            zeitgeber->deleteLater();
            nachDemMalen([this] { fertig.set_value(); });
        });
        zeitgeber->start();
    }

private:
    zeichenpult::intern::Zeichenpult& pult;
    std::mt19937 zufall;
    std::promise<void> fertig;
    // Per drag, the number of its steps; the steps themselves are chosen when it starts.
    std::vector<int> plan;
    std::size_t naechster = 0;
    std::vector<std::pair<float, float>> schritte;
    std::size_t schritt = 0;
    float startX = 0, startY = 0;

    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); }

    void planen(int anzahl) {
        for (int i = 0; i < anzahl; ++i) plan.push_back(zahl(3, 12));
    }

    // A point that hits the shape: a circle's centre, the anchor of the others.
    static std::pair<std::int64_t, std::int64_t> griff(const zeichenpult::intern::Geo& g) {
        if (const auto* k = dynamic_cast<const zeichenpult::intern::Kreis*>(&g))
            return {g.GetX() + k->Radius, g.GetY() + k->Radius};
        return {g.GetX(), g.GetY()};
    }

    // One pointer event: a drag start, a step, or the release after the last step. Returns
    // false after the last drag.
    bool weiter() {
        zeichenpult::intern::Malflaeche& mal = *pult.Mal;
        const float zoom = mal.Zoom.load();
        if (schritt < schritte.size()) {
            const auto [dx, dy] = schritte[schritt++];
            mal.Ziehen(schluessel(), startX + dx * zoom, startY + dy * zoom);
            return true;
        }
        if (!schritte.empty()) {
            // The primary button released over the board: the drag end, then its tap.
            schritte.clear();
            mal.ZiehenBeendet(schluessel(), true);
            mal.Tippen(schluessel(), startX, startY);
            return true;
        }
        if (naechster == plan.size()) return false;
        // A drag starts in the middle of a cell that hits one of the shapes and walks toward
        // a random place on the board, one to three cells a step.
        const std::vector<zeichenpult::intern::Verschiebbar*> alle = mal.Klickbar();
        const zeichenpult::intern::Geo& g =
            *alle[static_cast<std::size_t>(zahl(0, static_cast<int>(alle.size()) - 1))]->Objekt;
        const auto [gx, gy] = griff(g);
        startX = (static_cast<float>(gx) + 0.5f) * zoom;
        startY = (static_cast<float>(gy) + 0.5f) * zoom;
        // Within the cells the window shows at this zoom, so that every drag can be seen.
        const auto [sichtbarX, sichtbarY] = sichtbar(zoom);
        const int zielX = zahl(5, sichtbarX) - static_cast<int>(gx);
        const int zielY = zahl(5, sichtbarY) - static_cast<int>(gy);
        int dx = 0, dy = 0;
        for (int n = plan[naechster++]; n > 0; --n) {
            const auto hin = [&](int ist, int ziel) {
                return std::clamp(ziel - ist, -3, 3) + zahl(-1, 1);
            };
            dx += hin(dx, zielX);
            dy += hin(dy, zielY);
            schritte.emplace_back(static_cast<float>(dx), static_cast<float>(dy));
        }
        schritt = 0;
        mal.Ziehen(schluessel(), startX, startY);
        return true;
    }
};

// Random changes of the board from the worker thread: texts set, shapes and entries taken off
// and added, shapes moved. Only this thread changes the board while they run.
class Wechsel {
public:
    explicit Wechsel(zeichenpult::intern::Zeichenpult& pult) : pult(pult) {}

    // A text of the fixed board, added as a shape or an entry.
    void NeuerText(std::int64_t x, std::int64_t y, std::string inhalt, bool eintrag) {
        auto t = zeichenpult::intern::NewText(x, y, std::move(inhalt));
        texte.push_back(t.get());
        nehmen(std::move(t), eintrag);
    }

    // n changes, one every 8 ms, so that the window paints in between.
    void Schritte(int n, unsigned saat) {
        zufall.seed(saat);
        for (int i = 0; i < n; ++i) {
            schritt();
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    }

    // n shapes and entries added, the first two entries, which the drags need.
    void Aufbauen(int n, unsigned saat) {
        zufall.seed(saat);
        for (int i = 0; i < n; ++i) hinzu(i < 2);
    }

    void Leeren() {
        pult.Mal->Leeren();
        texte.clear();
    }

private:
    zeichenpult::intern::Zeichenpult& pult;
    std::mt19937 zufall;
    // The texts on the board, to be set: only this program's own shapes may be changed.
    std::vector<zeichenpult::intern::Text*> texte;

    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); }

    // Up to three lines of up to twelve characters: digits, letters, umlauts, ß, signs, a
    // character the font has not and a byte that is no UTF-8 (both drawn as a box).
    std::string inhalt() {
        static const std::vector<std::string> zeichen = {
            "0", "7", "9", "A", "M", "W", "g", "j", "q", "y", "Ä", "Ö", "Ü", "ä",
            "ö", "ü", "ß", " ", ".", ":", "!", "?", "-", "+", "(", "/", "€", "\xff"};
        std::string text;
        for (int zeile = zahl(1, 3); zeile > 0; --zeile) {
            for (int n = zahl(0, 12); n > 0; --n)
                text += zeichen[static_cast<std::size_t>(
                    zahl(0, static_cast<int>(zeichen.size()) - 1))];
            if (zeile > 1) text += '\n';
        }
        return text;
    }

    // The cells a shape covers around its anchor, for the longest text inhalt() writes.
    struct Rahmen {
        std::int64_t Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    };
    static Rahmen rahmen(const zeichenpult::intern::Geo& g) {
        if (const auto* k = dynamic_cast<const zeichenpult::intern::Kreis*>(&g))
            return {0, 0, 2 * k->Radius, 2 * k->Radius};
        const auto strecke = [](std::int64_t b, std::int64_t h) {
            return Rahmen{std::min<std::int64_t>(b, 0), std::min<std::int64_t>(h, 0),
                          std::max<std::int64_t>(b, 0), std::max<std::int64_t>(h, 0)};
        };
        if (const auto* r = dynamic_cast<const zeichenpult::intern::Rechteck*>(&g))
            return strecke(r->Breite, r->Hoehe);
        if (const auto* l = dynamic_cast<const zeichenpult::intern::Linie*>(&g))
            return strecke(l->Breite, l->Hoehe);
        if (dynamic_cast<const zeichenpult::intern::Text*>(&g) != nullptr) return {0, 0, 72, 24};
        return {};
    }

    // An anchor at which all of g lies in the window at the current zoom, where it fits, up to
    // five cells beyond the board's left and upper edges: then every cell a change leaves behind
    // can be seen.
    std::pair<std::int64_t, std::int64_t> ort(const zeichenpult::intern::Geo& g) {
        const float zoom = pult.Mal->Zoom.load();
        const Rahmen r = rahmen(g);
        const auto wahl = [&](std::int64_t vor, std::int64_t nach, float zellen, int brett) {
            const std::int64_t letzte = std::min(brett, static_cast<int>(zellen / zoom)) - 1;
            const std::int64_t von = -5 - vor, bis = std::max(von, letzte - nach);
            return static_cast<std::int64_t>(zahl(static_cast<int>(von), static_cast<int>(bis)));
        };
        return {wahl(r.Links, r.Rechts, 400.0f, 400), wahl(r.Oben, r.Unten, 500.0f, 500)};
    }

    void hinzu(bool eintrag = false) {
        std::unique_ptr<zeichenpult::intern::Geo> g;
        // Texts as often as the other three together.
        switch (zahl(0, 5)) {
            case 0:
                g = zeichenpult::intern::NewKreis(0, 0, zahl(1, 30));
                break;
            case 1:
                g = zeichenpult::intern::NewRechteck(0, 0, zahl(-40, 40), zahl(-40, 40));
                break;
            case 2:
                g = zeichenpult::intern::NewLinie(0, 0, zahl(-60, 60), zahl(-60, 60));
                break;
            default: {
                auto t = zeichenpult::intern::NewText(0, 0, inhalt());
                texte.push_back(t.get());
                g = std::move(t);
            }
        }
        const auto [x, y] = ort(*g);
        g->SetX(x);
        g->SetY(y);
        nehmen(std::move(g), eintrag || zahl(0, 2) == 0);
    }

    void nehmen(std::unique_ptr<zeichenpult::intern::Geo> g, bool eintrag) {
        if (eintrag)
            pult.NeuesVerschiebbares(
                zeichenpult::intern::NewVerschiebbar(std::move(g), "e", std::make_unique<Ja>()));
        else
            pult.Mal->Hinzu(std::move(g));
    }

    // Every shape on the board, and how many of them are entries.
    std::pair<std::vector<const zeichenpult::intern::Geo*>, std::size_t> formen() const {
        std::vector<const zeichenpult::intern::Geo*> alle = pult.Mal->Objekte();
        const std::vector<zeichenpult::intern::Verschiebbar*> eintraege = pult.Mal->Klickbar();
        for (const zeichenpult::intern::Verschiebbar* v : eintraege)
            alle.push_back(v->Objekt.get());
        return {alle, eintraege.size()};
    }

    void schritt() {
        const auto [alle, eintraege] = formen();
        // Texts set most often; between 6 and 16 shapes, at least two of them entries for the
        // drags.
        enum class Art { Setzen, Entfernen, Hinzu, Bewegen };
        const int wurf = zahl(0, 9);
        Art art = wurf < 4   ? Art::Setzen
                  : wurf < 6 ? Art::Entfernen
                  : wurf < 8 ? Art::Hinzu
                             : Art::Bewegen;
        if (alle.size() < 6) art = Art::Hinzu;
        if (alle.size() > 16) art = Art::Entfernen;
        if (art == Art::Setzen && !texte.empty()) {
            zeichenpult::intern::Text& t =
                *texte[static_cast<std::size_t>(zahl(0, static_cast<int>(texte.size()) - 1))];
            t.SetText(inhalt());
        } else if (art == Art::Entfernen) {
            const std::size_t objekte = alle.size() - eintraege;
            std::size_t i = static_cast<std::size_t>(zahl(0, static_cast<int>(alle.size()) - 1));
            if (i >= objekte && eintraege <= 2) {
                if (objekte == 0) return;
                i = static_cast<std::size_t>(zahl(0, static_cast<int>(objekte) - 1));
            }
            const zeichenpult::intern::Geo* g = alle[i];
            std::erase(texte, g);
            if (!pult.Mal->Entfernen(*g))
                throw std::logic_error("a shape on the board was not taken off");
        } else if (art == Art::Hinzu) {
            hinzu();
        } else {
            // The surface's own shapes stay where they are; the others move.
            const zeichenpult::intern::Geo& g =
                *alle[static_cast<std::size_t>(zahl(0, static_cast<int>(alle.size()) - 1))];
            if (zahl(0, 1) == 0) {
                const auto [x, y] = ort(g);
                pult.Mal->Versetzen(g, x, y);
            } else {
                pult.Mal->Verschieben(g, zahl(-3, 3), zahl(-3, 3));
            }
        }
    }
};

// Waits until the window has painted what was asked of it until now, then answers the state.
void gemaltZustand(zeichenpult::intern::Zeichenpult& pult) {
    std::promise<void> fertig;
    std::future<void> ende = fertig.get_future();
    if (!pult.ImFenster([&] { nachDemMalen([&] { fertig.set_value(); }); })) return;
    ende.wait();
    std::string bericht;
    if (pult.ImFenster([&] { bericht = zustand(pult); })) ausgeben(bericht);
}

void aufbauen(zeichenpult::intern::Zeichenpult& pult) {
    pult.NeueLinie(10, 480, 390, 470);
    pult.NeuerKreis(300, 40, 30);
    pult.NeuesRechteck(250, 400, 100, 40);
    pult.NeueLinie(0, 0, 399, 499);
    const auto neu = [&](std::unique_ptr<zeichenpult::intern::Geo> g) {
        pult.NeuesVerschiebbares(
            zeichenpult::intern::NewVerschiebbar(std::move(g), "e", std::make_unique<Ja>()));
    };
    neu(zeichenpult::intern::NewRechteck(40, 40, 40, 40));
    neu(zeichenpult::intern::NewRechteck(150, 60, 7, 3));
    neu(zeichenpult::intern::NewKreis(60, 200, 25));
    neu(zeichenpult::intern::NewKreis(200, 150, 3));
    neu(zeichenpult::intern::NewLinie(120, 300, 60, 17));
    Wechsel wechsel(pult);
    wechsel.NeuerText(20, 100, "Punkte: 0", false);
    wechsel.NeuerText(100, 230, "Zug\nÄÖÜ äöü ß", true);
    ausgeben("bereit");

    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        std::istringstream woerter(zeile);
        std::string befehl;
        woerter >> befehl;
        if (befehl == "zoom") {
            std::string text;
            woerter >> text;
            pult.ImFenster([&] {
                if (auto* f = fenster(pult)) f->Zoomfeld()->setText(QString::fromStdString(text));
            });
            char antwort[64];
            std::snprintf(antwort, sizeof antwort, "zoom %a",
                          static_cast<double>(pult.Mal->Zoom.load()));
            ausgeben(antwort);
        } else if (befehl == "ziehen") {
            int anzahl = 0;
            unsigned saat = 0;
            woerter >> anzahl >> saat;
            std::promise<void> fertig;
            std::future<void> ende = fertig.get_future();
            Zuege zuege(pult, anzahl, saat, std::move(fertig));
            if (!pult.ImFenster([&] { zuege.Starten(); })) return;
            ende.wait();
            std::string bericht;
            if (pult.ImFenster([&] { bericht = zustand(pult); })) ausgeben(bericht);
        } else if (befehl == "groesse") {
            int breite = 0, hoehe = 0;
            woerter >> breite >> hoehe;
            std::promise<void> fertig;
            std::future<void> ende = fertig.get_future();
            if (!pult.ImFenster([&] {
                    if (auto* f = fenster(pult)) f->resize(breite, hoehe);
                    nachDemMalen([&] { fertig.set_value(); });
                }))
                return;
            ende.wait();
            ausgeben("groesse");
        } else if (befehl == "versetzen") {
            int anzahl = 0;
            unsigned saat = 0;
            woerter >> anzahl >> saat;
            std::mt19937 zufall(saat);
            const auto zahl = [&](int a, int b) {
                return std::uniform_int_distribution<int>(a, b)(zufall);
            };
            const auto [sichtbarX, sichtbarY] = sichtbar(pult.Mal->Zoom.load());
            const std::vector<zeichenpult::intern::Verschiebbar*> alle = pult.Mal->Klickbar();
            for (int i = 0; i < anzahl; ++i) {
                const zeichenpult::intern::Geo& g =
                    *alle[static_cast<std::size_t>(zahl(0, static_cast<int>(alle.size()) - 1))]
                         ->Objekt;
                if (zahl(0, 1) == 0)
                    pult.Mal->Versetzen(g, zahl(5, sichtbarX), zahl(5, sichtbarY));
                else
                    pult.Mal->Verschieben(g, zahl(-3, 3), zahl(-3, 3));
                std::this_thread::sleep_for(std::chrono::milliseconds(8));
            }
            gemaltZustand(pult);
        } else if (befehl == "wechseln" || befehl == "leeren" || befehl == "aufbauen") {
            int anzahl = 0;
            unsigned saat = 0;
            woerter >> anzahl >> saat;
            if (befehl == "aufbauen") {
                wechsel.Aufbauen(anzahl, saat);
            } else {
                wechsel.Schritte(anzahl, saat);
                // Right after the last change, before the window has painted it.
                if (befehl == "leeren") wechsel.Leeren();
            }
            gemaltZustand(pult);
        } else if (befehl == "voll") {
            std::promise<void> fertig;
            std::future<void> ende = fertig.get_future();
            if (!pult.ImFenster([&] {
                    pult.Mal->Repaint();
                    nachDemMalen([&] { fertig.set_value(); });
                }))
                return;
            ende.wait();
            ausgeben("voll");
        } else if (befehl == "zustand") {
            std::string bericht;
            if (pult.ImFenster([&] { bericht = zustand(pult); })) ausgeben(bericht);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) ordner = argv[1];
    zeichenpult::intern::NewZeichenpult(aufbauen);
    return 0;
}
