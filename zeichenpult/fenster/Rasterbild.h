#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fenster/Pixelformat.h"
#include "flaeche/Bildstand.h"
#include "flaeche/Malflaeche.h"
#include "modell/Matrix.h"

namespace zeichenpult::intern {

// Fills a raster picture, or a rectangle of it, with exactly the colours of the surface's colour
// function: the same cell mapping and colour rule, applied once per run of pixels instead of
// once per pixel. Each column's and row's cell is computed once per fill. Each distinct row is
// worked out once, as a bit for each pixel from the runs of columns that share a cell (at zoom
// 1 the row's cells themselves), and written from it a vector at a time for every row that
// shows the same, in pixels of four bytes or two.
class Rasterbild {
public:
    // Opaque 32-bit ARGB values (0xAARRGGBB) of the picture.
    static constexpr std::uint32_t Schwarz = 0xFF000000u;
    static constexpr std::uint32_t Weiss = 0xFFFFFFFFu;

    // How rows are written: with the widest vectors the processor has, or with the narrower
    // ones every processor of its kind has.
    enum class Vektoren { Breiteste, Schmale };
    explicit Rasterbild(Vektoren v = Vektoren::Breiteste) : vektoren(v) {}

    // The ARGB value of a 16-bit grey from the colour function.
    static constexpr std::uint32_t Farbe(std::uint16_t grau) {
        const std::uint32_t g = grau >> 8;
        return 0xFF000000u | (g << 16) | (g << 8) | g;
    }

    // Fills breite x hoehe pixels of the format (32-bit ARGB unless given), rows bytesProZeile
    // bytes apart, from the surface's matrix and zoom. The surface's lock is held only to copy
    // them. A picture with a smaller row pitch than its width, or of a pixel size that is not
    // written, is left alone.
    void Fuellen(const Malflaeche& mal, unsigned char* daten, int breite, int hoehe,
                 std::ptrdiff_t bytesProZeile, const Pixelformat& format = {});

    // The same from a given matrix and zoom.
    void Fuellen(const Matrix& m, float zoom, unsigned char* daten, int breite, int hoehe,
                 std::ptrdiff_t bytesProZeile, const Pixelformat& format = {});

    // Fills the rectangle of the raster picture whose top-left pixel is (links, oben) and which
    // is breite x hoehe pixels; daten points at the memory of pixel (links, oben). Nothing when
    // the rectangle does not lie within the picture positions an int can name. Reads only the
    // cells of Zellen(stand.Zoom, ...) for the same rectangle.
    void Fuellen(const Bildstand& stand, int links, int oben, int breite, int hoehe,
                 unsigned char* daten, std::ptrdiff_t bytesProZeile,
                 const Pixelformat& format = {});

    // The cells of the matrix, or a rectangle around them, that the pixels of the rectangle
    // show at the zoom; empty when they show none.
    static Zellbereich Zellen(float zoom, int links, int oben, int breite, int hoehe);

private:
    Vektoren vektoren;
    // Adjacent columns that show one cell of the matrix, or the cell off it.
    struct Spaltenlauf {
        std::uint16_t Index = 0;
        std::size_t Laenge = 0;
    };

    // Kept between pictures to spare the allocations.
    std::vector<Spaltenlauf> spaltenlaeufe;
    // The black pixels of the row being written, a bit each.
    std::vector<std::uint64_t> maske;
    std::unique_ptr<Bildstand> stand;

    void spaltenZellen(float zoom, int links, int breite);
    void fuellen(const Matrix& m, float zoom, int links, int oben, int breite, int hoehe,
                 unsigned char* daten, std::ptrdiff_t bytesProZeile, const Pixelformat& format);
};

// The fill's pixels unless a format is given are the ARGB values above.
static_assert(Pixelformat{}.Bytes == 4 && Pixelformat{}.Schwarz == Rasterbild::Schwarz &&
              Pixelformat{}.Weiss == Rasterbild::Weiss);

}  // namespace zeichenpult::intern
