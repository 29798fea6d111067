#pragma once

#include <zeichenpult/Geo.h>
#include <zeichenpult/Matrix.h>
#include <zeichenpult/Verschiebbar.h>

#include <memory>
#include <optional>
#include <vector>

#include "Raster.h"

namespace zeichenpult {

// The surface's damage tracking: which cells of the matrix a new shape or a redraw changed, so
// that the view repaints only the pixels of those. Used under the surface's lock alone.
class Schadensbuch {
public:
    // Draws g into the matrix, and into the pixels of the fixed shapes; the cells it set.
    Zellbereich Hinzufuegen(const Geo& g, Matrix& matrix);

    // AlleZeichnen drew into the matrix where no redraw has seen it: the next redraw refreshes
    // the whole picture.
    void AllesUngezeigt();

    // Replaces the matrix by a fresh one with the fixed shapes and then the shapes of the
    // draggable entries drawn; the areas where the new matrix differs from the old one.
    std::vector<Zellbereich> NeuZeichnen(
        std::unique_ptr<Matrix>& matrix,
        const std::vector<std::unique_ptr<Verschiebbar>>& klickbar);

private:
    // The pixels of the shapes of Objekte alone. Those shapes never move, so a redraw starts
    // from a copy of them and draws only the draggable shapes over it; the pixels are a union,
    // so the result is the same as drawing every shape afresh.
    Matrix grund;
    // Blank outside a drawing in progress: a shape is drawn here first to learn its cells.
    Matrix skizze;
    // The matrix that the last redraw replaced, kept to spare the allocation.
    std::unique_ptr<Matrix> vorrat;
    // The cells each draggable entry covered at the last redraw, by its index in klickbar;
    // none where they are not known (registered or drawn since).
    std::vector<std::optional<Zellbereich>> klickbarBereiche;
    // AlleZeichnen changed pixels that no refresh has shown.
    bool ungezeigt = false;

    // Draws g into skizze and returns the cells it set; einfuegen moves them into the targets.
    Zellbereich skizzieren(const Geo& g);
    void einfuegen(const Zellbereich& b, Matrix& ziel1, Matrix* ziel2);
};

}  // namespace zeichenpult
