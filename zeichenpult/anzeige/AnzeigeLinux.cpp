// The start-up on Linux: the display of the platform Qt will take, X11 or Wayland, and the
// setting in the process environment.

#include <cstdlib>
#include <optional>
#include <string>

#include "Anzeige.h"

namespace zeichenpult {

Anzeige::Ergebnis Anzeige::SetzeSkalierung(const PluginPruefung& pluginVorhanden) {
    const Umgebung umgebung = &Prozessumgebung;
    bool beurteilt = false;
    for (const std::string& eintrag : Plattformfolge(umgebung)) {
        const std::string name = Plattformname(eintrag);
        if (name.empty() || (pluginVorhanden && !pluginVorhanden(name))) continue;

        Befund befund;
        if (name == "xcb") {
            befund = X11Befund(umgebung);
        } else if (name.starts_with("wayland")) {
            befund = WaylandBefund(umgebung);
        } else {
            // offscreen, minimal, vnc and the like: no display to ask, the toolkit's scale holds.
            entferneEinstellung();
            return Ergebnis::Entfernt;
        }
        beurteilt = true;
        // The toolkit goes on with the next platform when it cannot connect.
        if (!befund.Verbunden) continue;
        if (befund.Werte)
            if (const std::optional<std::string> text = EinstellungsText(*befund.Werte)) {
                schreibeEinstellung(*text);
                return Ergebnis::Geschrieben;
            }
        entferneEinstellung();
        return Ergebnis::Entfernt;
    }
    entferneEinstellung();
    return beurteilt ? Ergebnis::KeineAnzeige : Ergebnis::Entfernt;
}

void Anzeige::entferneEinstellung() { unsetenv(Einstellung); }

void Anzeige::schreibeEinstellung(const std::string& text) { setenv(Einstellung, text.c_str(), 1); }

}  // namespace zeichenpult
