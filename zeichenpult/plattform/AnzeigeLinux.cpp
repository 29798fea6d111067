// The start-up on Linux: the display of the platform Qt will take, X11 or Wayland, and the
// setting in the process environment.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Anzeige.h"

namespace zeichenpult::intern {

Anzeige::Ergebnis Anzeige::SetzeSkalierung(const PluginPruefung& pluginVorhanden,
                                           const Meldung& melden) {
    const Umgebung umgebung = &Prozessumgebung;
    merkePlattformeinheit(1);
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
        const Entscheidung entscheidung = Entscheiden(befund.Neu, umgebung);
        if (entscheidung.Werte) merkePlattformeinheit(entscheidung.Werte->Plattformeinheit);
        entferneEinstellung();
        if (entscheidung.Text) {
            for (const Variable& v : entscheidung.Beiseite) entferneVariable(v.Name);
            if (!entscheidung.Beiseite.empty() && melden)
                melden(BeiseiteMeldung(entscheidung.Beiseite));
            schreibeEinstellung(*entscheidung.Text);
            return Ergebnis::Geschrieben;
        }
        if (entscheidung.Werte) {
            if (melden) melden(UnerreichbarMeldung(*entscheidung.Werte, name));
            return Ergebnis::Unerreichbar;
        }
        return Ergebnis::Entfernt;
    }
    entferneEinstellung();
    return beurteilt ? Ergebnis::KeineAnzeige : Ergebnis::Entfernt;
}

void Anzeige::entferneVariable(const std::string& name) { unsetenv(name.c_str()); }

void Anzeige::schreibeEinstellung(const std::string& text) { setenv(Einstellung, text.c_str(), 1); }

}  // namespace zeichenpult::intern
