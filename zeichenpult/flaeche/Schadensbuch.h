#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "flaeche/Abdruck.h"
#include "modell/Geo.h"
#include "modell/Matrix.h"
#include "modell/Verschiebbar.h"
#include "modell/Zellbereich.h"

namespace zeichenpult::intern {

class Abgleich;

// The surface's record of what its matrix holds, so that a redraw may take over what it can
// prove unchanged and refresh only the cells that changed. It works on the surface's matrix and
// lists, always under the surface's lock.
class Schadensbuch {
public:
    using Formen = std::vector<std::unique_ptr<Geo>>;
    using Eintraege = std::vector<std::unique_ptr<Verschiebbar>>;

    // abgleich is what the view was told of the matrix: it tells what the matrix replaced holds.
    Schadensbuch(std::unique_ptr<Matrix>& matrix, const Formen& objekte, const Eintraege& klickbar,
                 const Abgleich& abgleich);
    Schadensbuch(const Schadensbuch&) = delete;
    Schadensbuch& operator=(const Schadensbuch&) = delete;

    // Shape o, about to be kept at index of Objekte, wrote the cells `geaendert`; eigene when
    // the surface made it itself. Whether it is of one of the board's own types, which draw only
    // through setzePunkt.
    // a is the shape's fingerprint, taken before it was drawn (unset for the surface's own).
    bool Hinzugefuegt(const Geo& o, const Abdruck& a, std::size_t index, bool eigene,
                      const Zellbereich& geaendert);
    // Whether the shape at index of Objekte is one the surface made itself.
    bool IstEigen(std::size_t index) const {
        return index < herkunft.size() && herkunft[index] == Herkunft::Eigen;
    }
    // The shape at index of Objekte, or the entry at index of Klickbar, has been taken off its
    // list: the records of the rest are brought up to date. A full redraw must follow.
    void Entfernt(std::size_t index);
    void EintragEntfernt(std::size_t index);
    // Both lists have been emptied. A full redraw must follow.
    void Geleert();
    // The shape of the draggable entry about to be kept at index of Klickbar wrote these cells.
    void Verschiebbares(const Geo& o, std::size_t index, const Zellbereich& geaendert);
    // AlleZeichnen wrote these cells, none of them shown yet.
    void AlleGezeichnet(const Zellbereich& geaendert);
    // Draws every shape of the lists afresh into a new matrix, swapped in whole.
    void NeuZeichnen();
    // The redraw of a drag step: the same matrix as NeuZeichnen's; adds the areas to refresh.
    // True when the step cannot tell them all (a shape of a type that draws what it likes was
    // drawn): the matrix must then be compared with what the view was told.
    bool Zugschritt(std::vector<Zellbereich>& bereiche);
    // A shape threw while it was drawn: the matrix holds what it drew until then, which no
    // record names.
    void Abgebrochen();

private:
    std::unique_ptr<Matrix>& matrix;
    const Formen& objekte;
    const Eintraege& klickbar;
    const Abgleich& abgleich;

    // What a redraw may take over without drawing it again (see Schadensbuch.cpp). The shapes
    // the surface makes itself (NeuerPunkt ... NeuesRechteck) are handed out only as const, so
    // they never change; grund holds their pixels, up to the first shape of Objekte of a type
    // that draws what it likes.
    Matrix grund;
    // For every shape of Objekte: made by the surface itself, handed over and of one of the
    // board's own types, or of a type that draws what it likes.
    enum class Herkunft : std::uint8_t { Eigen, Brett, Fremd };
    std::vector<Herkunft> herkunft;
    // Nothing has been drawn into grund.
    bool grundLeer = true;
    std::size_t ersteFremde;
    // Some draggable shape is of such a type.
    bool fremdZiehbar = false;
    // How many draggable shapes are of the board's own types.
    std::size_t brettZiehbar = 0;
    // The shapes of Objekte handed over with Hinzu that are of one of the board's own types, and
    // the shape of every entry of Klickbar: what each was drawn from last. Lists that grow
    // without moving what they hold.
    std::deque<Abdruck> uebergeben;
    std::deque<Abdruck> klickbarAbdruecke;
    // The matrix holds exactly grund and the pixels those records name, nothing else.
    bool stimmig = true;
    // Cells that AlleZeichnen changed and no refresh has shown yet.
    Zellbereich ungezeigt;
    // The matrix that the last full redraw replaced, kept to spare the allocation, and whether
    // it has been cleared since: a full redraw then starts from it as it is, where a board of
    // few pixels spares it the clearing of the whole block.
    std::unique_ptr<Matrix> vorrat;
    bool vorratLeer = false;

    std::unique_ptr<Matrix> ersatzmatrix();
    // grund drawn again from the surface's own shapes before ersteFremde.
    void grundNeu();
    // Draws every shape of the lists into m in their order, except the surface's own shapes
    // before index ab of Objekte, and takes their records anew.
    void allesZeichnenMerken(Matrix& m, std::size_t ab);
    // The draggable shapes' part of it, the records of the board's own types taken anew.
    void zeichnenMitAbdruck(Matrix& m);
    // schrittweise redraws only where shapes changed, when the records allow it; vonGrund draws
    // every other shape again over a copy of grund.
    void schrittweise(std::vector<Zellbereich>& bereiche);
    void vonGrund();
    // Swaps in a blank matrix, or a copy of grund, as the matrix.
    void ersetzen(bool vomGrund);
    // allesZeichnenMerken; when a shape throws, the records no longer match the matrix.
    void zeichnenMerken(Matrix& m, std::size_t ab);
};

}  // namespace zeichenpult::intern
