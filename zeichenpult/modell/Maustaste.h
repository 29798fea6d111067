#pragma once

namespace zeichenpult::intern {

// The pointer's buttons the board reports.
enum class Maustaste { Links, Rechts, Mitte };

}  // namespace zeichenpult::intern
