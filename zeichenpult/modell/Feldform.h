#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "modell/Geo.h"
#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Text.h"

namespace zeichenpult::intern {

// One block of memory for an object of someone else's that holds the fields of a shape of one of
// the board's types (its face), and before it the board's shape that draws from those fields:
// made with one allocation, since a program makes many, and no field is held twice. The board's
// shape is a placeholder until the face names its fields (Annehmen); from then on the board may
// hold it as a shape. The block goes with the last of its holders: the face alone before, the
// board's shape alone once it took the face over, or both when the face stays with someone else.
class Feldform final : public Geo {
public:
    // The room before the face; the face lies Raum bytes after the block's start, aligned as
    // operator new aligns.
    static constexpr std::size_t Raum = 16;

    // Where a line keeps what NewLinieBis notes for end points too far apart for the extent
    // alone: the values its Breite and Hoehe had then, and in Aktiv bit 0 for Breite, bit 1 for
    // Hoehe, whether they span the long way.
    struct Langform {
        std::int64_t Breite;
        std::int64_t Hoehe;
        std::uint32_t Aktiv;
    };

    // Numbered as the C interface numbers the types (ZP_PUNKT ... ZP_TEXT).
    enum class Art : std::uint8_t { Keine, Punkt, Kreis, Linie, Rechteck, Text };

    // A block with room for a face of groesse bytes; answers the face's room.
    static void* Neu(std::size_t groesse);
    // The face's room given up by the face: the block goes when the board's shape holds none.
    static void Frei(void* gesicht) noexcept;
    // The board's shape before the face in gesicht's block.
    static Feldform& Von(void* gesicht) {
        return *std::launder(reinterpret_cast<Feldform*>(static_cast<char*>(gesicht) - Raum));
    }
    // g as such a shape, or null.
    static const Feldform* Als(const Geo& g) {
        return &typeid(g) == &typeid(Feldform) ? static_cast<const Feldform*>(&g) : nullptr;
    }
    static Feldform* Als(Geo& g) {
        return &typeid(g) == &typeid(Feldform) ? static_cast<Feldform*>(&g) : nullptr;
    }

    // A block as Neu makes it, with room beside for the board's text that holds the content of
    // a text: a text's face lies in one.
    static void* NeuFuerText(std::size_t groesse);

    // Makes this a shape of type art whose fields lie at xy (X and Y), ab (the radius, or Breite
    // and Hoehe) and lang (a line's long form) in the face; a text's content is in inhalt, which
    // this shape then owns. The face keeps its hold on the block when behalten is set. False,
    // and nothing changed, when the shape was made already, a field lies outside the face's
    // first 255 bytes, or a text's block has no room for its content.
    bool Annehmen(Art art, std::int64_t* xy, std::int64_t* ab, Langform* lang, Text* inhalt,
                  bool behalten);

    Art Typ() const { return art; }
    void* Gesicht() const { return const_cast<char*>(reinterpret_cast<const char*>(this)) + Raum; }
    // X, Y, then the radius, or Breite and Hoehe; 0 to 3 as the C interface numbers them.
    std::int64_t* Feld(int welches) const;
    // X and Y; the radius, or Breite and Hoehe, for the types that have them.
    const std::int64_t* Xy() const { return xy(); }
    const std::int64_t* Ab() const { return ab(); }
    // Where they lie in the face, in bytes from its start; and the field that far into the face
    // of the shape f, found without reading the shape, for a walk over many shapes.
    std::uint8_t XyVersatz() const { return xyVersatz; }
    std::uint8_t AbVersatz() const { return abVersatz; }
    static const std::int64_t* FeldBei(const Geo& f, std::uint8_t versatz) {
        return std::launder(reinterpret_cast<const std::int64_t*>(
            reinterpret_cast<const char*>(&f) + Raum + versatz));
    }

    // The shape the fields stand for now, as the board's own type.
    Punkt AlsPunkt() const { return Punkt(xy()[0], xy()[1]); }
    Kreis AlsKreis() const { return Kreis(xy()[0], xy()[1], ab()[0]); }
    Linie AlsLinie() const;
    Rechteck AlsRechteck() const { return Rechteck(xy()[0], xy()[1], ab()[0], ab()[1]); }
    // The board's text that holds a text's content; null for any other type.
    Text* Inhalt() const;
    // Calls f with the shape the fields stand for now, as the board's own type (its drawing,
    // hit test and text then run as for the board's own); for a shape that is no text.
    template <class F>
    decltype(auto) MitForm(F&& f) const {
        switch (art) {
            case Art::Kreis:
                return f(AlsKreis());
            case Art::Linie:
                return f(AlsLinie());
            case Art::Rechteck:
                return f(AlsRechteck());
            default:
                return f(AlsPunkt());
        }
    }

    std::int64_t GetX() const override { return xy()[0]; }
    std::int64_t GetY() const override { return xy()[1]; }
    void SetX(std::int64_t x) override { xy()[0] = x; }
    void SetY(std::int64_t y) override { xy()[1] = y; }
    // Wraps around at the ends of the 64-bit range, as a point does.
    void Verschieben(std::int64_t x, std::int64_t y) override;
    bool IstEnthalten(std::int64_t x, std::int64_t y) const override;
    void Zeichnen(Matrix& m) const override;
    std::string String() const override;

    Feldform(const Feldform&) = delete;
    Feldform& operator=(const Feldform&) = delete;

    // The board's shape given up: the block goes when the face holds none. The object lives on
    // as long as the block, for the face to find its hold.
    void operator delete(Feldform* f, std::destroying_delete_t) noexcept { f->loslassen(); }

private:
    Feldform() = default;
    ~Feldform() override = default;
    std::int64_t* feld(std::uint8_t versatz) const {
        return std::launder(
            reinterpret_cast<std::int64_t*>(static_cast<char*>(Gesicht()) + versatz));
    }
    std::int64_t* xy() const { return feld(xyVersatz); }
    std::int64_t* ab() const { return feld(abVersatz); }
    void loslassen() noexcept;

    // Where the fields lie, in bytes from the face's start.
    std::uint8_t xyVersatz = 0;
    std::uint8_t abVersatz = 0;
    std::uint8_t langVersatz = 0;
    Art art = Art::Keine;
    // The face and this shape, each while it holds the block.
    std::atomic<std::uint8_t> teile{1};
    // Whether the block begins with room for a text's content, Raum bytes before this.
    bool textraum = false;
};
static_assert(sizeof(Feldform) == Feldform::Raum);

}  // namespace zeichenpult::intern
