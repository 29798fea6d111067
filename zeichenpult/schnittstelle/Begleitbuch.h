#pragma once

#include <zeichenpult/c/zeichenpult.h>

#include <functional>

#include "flaeche/Malflaeche.h"

namespace zeichenpult::intern {

// What the user's side handed over with its shapes, entries and listeners (its own objects, the
// begleiter), kept per surface beside the board's own objects they go with, and freed when the
// surface goes. The lists that the surface hands out through the C interface are lists of them.
class Begleitbuch {
public:
    // Keeps begleiter for the board's object innen on surface fl.
    static void Eintragen(const Malflaeche* fl, const void* innen, void* begleiter, zp_frei frei);
    // The begleiter of innen; made with machen (and kept) when there is none.
    static void* Finden(const Malflaeche* fl, const void* innen,
                        const std::function<void*()>& machen = {}, zp_frei frei = nullptr);
    // Frees the begleiter of innen, which the surface has taken off and freed; nothing when it
    // has none.
    static void Austragen(const Malflaeche& fl, const void* innen);
    // Frees every begleiter of the surface, once the surface itself has gone.
    static void Schliessen(const Malflaeche* fl);
};

}  // namespace zeichenpult::intern
