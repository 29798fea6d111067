// Prints what the display-scale layer finds on the current display, one fact a line, so a test
// can compare it with what the X server was set up with.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <zeichenpult/Anzeige.h>

using zeichenpult::Anzeige;

int main() {
    // Only the layer's own decision may show in the result.
    unsetenv(Anzeige::Einstellung);

    std::printf("metrik %d\n", zeichenpult::GetSystemMetrics(1));
    const std::optional<Anzeige::Grenzen> grenzen = Anzeige::ErsteAnzeige();
    if (grenzen)
        std::printf("anzeige %lld %lld %lld %lld\n", static_cast<long long>(grenzen->Links),
                    static_cast<long long>(grenzen->Oben), static_cast<long long>(grenzen->Rechts),
                    static_cast<long long>(grenzen->Unten));
    else
        std::printf("anzeige keine\n");

    Anzeige::SetzeSkalierung();
    const char* wert = std::getenv(Anzeige::Einstellung);
    std::printf("%s %s\n", Anzeige::Einstellung, wert != nullptr ? wert : "nicht gesetzt");
    return 0;
}
