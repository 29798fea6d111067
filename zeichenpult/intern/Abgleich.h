#pragma once

#include <zeichenpult/Matrix.h>
#include <zeichenpult/Zellbereich.h>

#include <span>
#include <utility>
#include <vector>

namespace zeichenpult::intern {

// What the view has been told of the surface's matrix: a copy of the matrix as it stood when
// each cell was last named in a refresh request. A shape of a learner's own may change any cell
// in any way (through a pointer, memset, an assignment of the field or of the whole matrix),
// which no watch sees; the surface then only notes that something changed, and the next refresh
// compares the matrix with this copy, word by word, and names every cell that differs. That
// comparison cannot miss a cell, whatever the shape did. Used under the surface's lock.
class Abgleich {
public:
    Abgleich();

    // These cells were named in a refresh request: the view shows them as the matrix holds them
    // now (or later).
    void Gemeldet(const Matrix& m, std::span<const Zellbereich> bereiche);
    void AllesGemeldet(const Matrix& m);
    // Cells changed whose place nobody knows.
    void Unbekannt() { unbekannt = true; }
    // Whether the view must be asked to compare, as it is then: no request is outstanding since
    // the last comparison.
    bool Fragen() { return !std::exchange(gefragt, true); }
    // A new view: it has not been asked yet.
    void NeueAnsicht() { gefragt = false; }
    bool IstUnbekannt() const { return unbekannt; }
    // While a change of unknown place is pending: adds the areas where m differs from what was
    // named, and takes them as named.
    void Abgleichen(const Matrix& m, std::vector<Zellbereich>& bereiche);

    // The areas where two matrices differ: runs of adjacent differing columns, each with the rows
    // where they differ; many are folded into the one around them.
    static void Unterschiede(const Matrix& a, const Matrix& b, std::vector<Zellbereich>& bereiche);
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
    Matrix gemeldet;
    bool unbekannt = false;
    // The view has been asked to compare and has not done so yet.
    bool gefragt = false;
};

}  // namespace zeichenpult::intern
