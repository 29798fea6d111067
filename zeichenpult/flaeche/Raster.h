#pragma once

#include <span>

#include "modell/Zellbereich.h"

namespace zeichenpult::intern {

// The view that shows a surface's picture. The surface only asks it to refresh; the view then
// reads the picture from the surface on its own thread.
class Raster {
public:
    virtual ~Raster() = default;
    // The whole picture. May be called from any thread; must not block on the view's thread.
    virtual void Auffrischen() = 0;
    // Only the pixels that show these cells changed; an empty list means none did. The same
    // rules as for the whole picture apply. A view that cannot refresh a part refreshes all.
    virtual void BereicheAuffrischen(std::span<const Zellbereich> bereiche) {
        static_cast<void>(bereiche);
        Auffrischen();
    }
    // Cells changed whose place the surface does not know. Before its next refresh the view asks
    // the surface which (Brettzugang::Abgleichen) and refreshes those too. The same rules as for
    // the whole picture apply; a view that does not ask refreshes all.
    virtual void Nachsehen() { Auffrischen(); }
};

}  // namespace zeichenpult::intern
