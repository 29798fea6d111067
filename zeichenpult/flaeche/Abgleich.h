#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "modell/Matrix.h"
#include "modell/Zellbereich.h"

namespace zeichenpult::intern {

// What the view has been told of the surface's matrix: one bit a cell, the matrix as it stood at
// the last comparison, and the areas named in refresh requests since. A shape of a learner's own
// may change any cell in any way (through a pointer, memset, an assignment of the field or of
// the whole matrix), which no watch sees; the surface then only notes that something changed,
// and the next refresh compares the whole matrix with the bits, sixteen cells an instruction,
// names every cell that differs and the areas named since, and takes the matrix as the new bits
// in the same pass. That comparison cannot miss a cell, whatever the shape did. A cell counts as
// set when its byte is not 0. Used under the surface's lock.
class Abgleich {
public:
    Abgleich();

    // These cells were named in a refresh request: the view shows them as the matrix holds them
    // now (or later). Noted as areas only, so that a known change costs no look at the matrix;
    // the next comparison names them again, as their bits may be old.
    // Inline, as it runs for every shape added.
    void Gemeldet(std::span<const Zellbereich> bereiche) {
        if (allesOffen) return;
        for (const Zellbereich& b : bereiche) {
            if (b.Leer()) continue;
            if (offen.size() < hoechstensOffen)
                offen.push_back(b);
            else
                gefaltet(b);
        }
    }
    void AllesGemeldet(const Matrix& m);
    // Cells changed whose place nobody knows.
    void Unbekannt() { unbekannt = true; }
    // Whether the view must be asked to compare, as it is then: no request is outstanding since
    // the last comparison.
    bool Fragen() { return !std::exchange(gefragt, true); }
    // A new view: it has not been asked yet.
    void NeueAnsicht() { gefragt = false; }
    bool IstUnbekannt() const { return unbekannt; }
    // While a change of unknown place is pending: adds the areas where m differs from the bits
    // (runs of adjacent differing columns, each with the rows where they differ) and those named
    // since, and takes m as the bits; many areas are folded into the one around them.
    void Abgleichen(const Matrix& m, std::vector<Zellbereich>& bereiche);

    // Clears m, the matrix the bits are of, when no change of unknown place is pending: then its
    // set cells all lie in the bits or in the areas named since, and only those are cleared.
    // False, m untouched, when it cannot tell.
    bool Leeren(Matrix& m) const;

    // The rectangle around the cells of b where m differs from the cells noted at `alt`, column
    // by column from b's first column, b's rows each.
    static Zellbereich Unterschied(const unsigned char* alt, const Matrix& m, const Zellbereich& b);
    // Notes the cells of b in m, column by column, as Unterschied reads them.
    static void Merken(const Matrix& m, const Zellbereich& b, std::vector<unsigned char>& ziel);
    // Copies the cells of b from quelle into ziel.
    static void Uebernehmen(const Matrix& quelle, Matrix& ziel, const Zellbereich& b);
    // More areas than this are not worth one each; they become the one around them.
    static void Falten(std::vector<Zellbereich>& bereiche);

private:
    void setzen(std::size_t w, std::uint64_t wert);
    // Notes b with the areas named since, all of them as the one around them.
    void gefaltet(const Zellbereich& b);
    static constexpr std::size_t hoechstensOffen = 16;

    // Cell (x, y) is bit x * Hoehe + y, 64 to a word, as the matrix lies in memory.
    std::vector<std::uint64_t> bits;
    // One bit for every five words of bits: set when one of them is not 0.
    std::vector<std::uint64_t> belegt;
    // Named since the last comparison; at most a few, folded.
    std::vector<Zellbereich> offen;
    // Until the first comparison every cell counts as named since: a board of the board's own
    // shapes alone, which never needs one, notes nothing.
    bool allesOffen = true;
    bool unbekannt = false;
    // The view has been asked to compare and has not done so yet.
    bool gefragt = false;
};

}  // namespace zeichenpult::intern
