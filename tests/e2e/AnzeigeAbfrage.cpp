// Prints what the display-scale layer finds on the current display, one fact a line, so a test
// can compare it with what the display server was set up with.
//
//   anzeige_abfrage          the X11 queries, then the setting start-up leaves
//   anzeige_abfrage wayland  the first Wayland output, then the setting start-up leaves
//
// Lines start-up reports come first as "meldung ...", and after the setting the inherited
// variables start-up set aside, as "beiseite NAME".
//
// An inherited QT_SCALE_FACTOR stays in place, so that the test sees what start-up does to it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Anzeige.h"

using zeichenpult::intern::Anzeige;

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "wayland") == 0) {
        bool verbunden = false;
        const std::optional<Anzeige::WaylandAusgabe> a = Anzeige::ErsteWaylandAusgabe(&verbunden);
        if (a)
            std::printf("wayland %d %d %dx%d skala %d logisch %dx%d\n", a->X, a->Y, a->Breite,
                        a->Hoehe, a->Skala, a->LogischeBreite.value_or(0),
                        a->LogischeHoehe.value_or(0));
        else
            std::printf("wayland %s\n", verbunden ? "ohne Ausgabe" : "keine");
    } else {
        std::printf("metrik %d\n", zeichenpult::intern::GetSystemMetrics(1));
        const std::optional<Anzeige::Grenzen> grenzen = Anzeige::ErsteAnzeige();
        if (grenzen)
            std::printf("anzeige %lld %lld %lld %lld\n", static_cast<long long>(grenzen->Links),
                        static_cast<long long>(grenzen->Oben),
                        static_cast<long long>(grenzen->Rechts),
                        static_cast<long long>(grenzen->Unten));
        else
            std::printf("anzeige keine\n");
    }

    std::vector<const char*> geerbt;
    for (const char* name : Anzeige::Skalenvariablen)
        if (std::getenv(name) != nullptr) geerbt.push_back(name);
    if (std::getenv(Anzeige::PhysischeDpi) != nullptr) geerbt.push_back(Anzeige::PhysischeDpi);
    const Anzeige::Ergebnis ergebnis = Anzeige::SetzeSkalierung(
        {}, [](const std::string& zeile) { std::printf("meldung %s\n", zeile.c_str()); });
    const char* wert = std::getenv(Anzeige::Einstellung);
    const char* zusatz = "";
    if (ergebnis == Anzeige::Ergebnis::KeineAnzeige) zusatz = ", keine Anzeige";
    if (ergebnis == Anzeige::Ergebnis::Unerreichbar) zusatz = ", unerreichbar";
    std::printf("%s %s%s\n", Anzeige::Einstellung, wert != nullptr ? wert : "nicht gesetzt",
                zusatz);
    for (const char* name : geerbt)
        if (std::getenv(name) == nullptr) std::printf("beiseite %s\n", name);
    return 0;
}
