/*
 * Lets a board shape work on fields that lie in a neighbouring face, reached through byte offsets
 * from the face's start. Neu or NeuFuerText makes the block with a placeholder in it, Annehmen
 * records type and offsets once, and from then on moving, hit testing and drawing read the face's
 * current values. Shape and face share one count, which Frei and the shape's delete both lower
 * through loslassen.
 */
#include "modell/Feldform.h"

#include <cstring>
#include <limits>
#include <typeinfo>

namespace zeichenpult::intern {

namespace {

void* block(std::size_t vorne, std::size_t groesse) {
    if (groesse > std::numeric_limits<std::size_t>::max() - vorne) throw std::bad_alloc();
    char* anfang = static_cast<char*>(::operator new(vorne + groesse));
    return anfang + vorne;
}

// The slot before a text's block's shape that holds the board's text with the content.
Text*& inhaltsplatz(const Feldform* f) {
    // In a text's block this slot lies at byte 0, the shape at 16 and the face at 32.
    return *std::launder(reinterpret_cast<Text**>(
        const_cast<char*>(reinterpret_cast<const char*>(f)) - Feldform::Raum));
}

}  // namespace

void* Feldform::Neu(std::size_t groesse) {
    void* gesicht = block(Raum, groesse);
    ::new (static_cast<char*>(gesicht) - Raum) Feldform;
    return gesicht;
}

void* Feldform::NeuFuerText(std::size_t groesse) {
    void* gesicht = block(2 * Raum, groesse);
    auto* f = ::new (static_cast<char*>(gesicht) - Raum) Feldform;
    // Annehmen and loslassen go by this flag, since only such a block has the slot.
    f->textraum = true;
    ::new (static_cast<void*>(&inhaltsplatz(f))) Text*(nullptr);
    return gesicht;
}

void Feldform::Frei(void* gesicht) noexcept { Von(gesicht).loslassen(); }

void Feldform::loslassen() noexcept {
    if (teile.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    char* anfang = reinterpret_cast<char*>(this);
    // The slot stays null until Annehmen fills it, and deleting null does nothing. The allocation
    // begins at the slot, so its address is what must be freed.
    if (textraum) {
        delete inhaltsplatz(this);
        anfang -= Raum;
    }
    this->~Feldform();
    ::operator delete(anfang);
}

namespace {

// Where p lies in the face from anfang on, when within its first 255 bytes.
bool versatzVon(const void* p, const void* anfang, std::uint8_t& versatz) {
    // Compared as addresses: a field elsewhere is no field of this face.
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const auto b = reinterpret_cast<std::uintptr_t>(anfang);
    // The test a < b comes first because the unsigned difference would wrap. An offset of 255
    // still fits the byte, 256 is refused.
    if (p == nullptr || a < b || a - b > std::numeric_limits<std::uint8_t>::max()) return false;
    versatz = static_cast<std::uint8_t>(a - b);
    return true;
}

}  // namespace

bool Feldform::Annehmen(Art neu, std::int64_t* xy, std::int64_t* ab, Langform* lang, Text* inhalt,
                        bool behalten) {
    // All refusals come before the first write, so on false the caller still owns inhalt.
    if (art != Art::Keine || neu == Art::Keine) return false;
    const bool text = neu == Art::Text;
    if (text != (inhalt != nullptr) || (text && !textraum)) return false;
    const void* anfang = Gesicht();
    std::uint8_t x = 0, a = 0, l = 0;
    if (!versatzVon(xy, anfang, x)) return false;
    // Points and texts have no such fields: ab is not looked at, and its offset stays 0.
    if (neu != Art::Punkt && !text && !versatzVon(ab, anfang, a)) return false;
    if (neu == Art::Linie && !versatzVon(lang, anfang, l)) return false;
    xyVersatz = x;
    abVersatz = a;
    langVersatz = l;
    if (text) inhaltsplatz(this) = inhalt;
    art = neu;
    // Now face and shape count one each. Without behalten the single count passes from the face to
    // the shape.
    if (behalten) teile.store(2, std::memory_order_relaxed);
    return true;
}

std::int64_t* Feldform::Feld(int welches) const {
    switch (art) {
        case Art::Punkt:
        case Art::Text:
            return welches == 0 || welches == 1 ? xy() + welches : nullptr;
        case Art::Kreis:
            // A circle has three fields: 2 gives the radius, 3 gives null.
            return welches == 0 || welches == 1 ? xy() + welches : welches == 2 ? ab() : nullptr;
        case Art::Linie:
        case Art::Rechteck:
            return welches == 0 || welches == 1   ? xy() + welches
                   : welches == 2 || welches == 3 ? ab() + (welches - 2)
                                                  : nullptr;
        case Art::Keine:
            break;
    }
    return nullptr;
}

Linie Feldform::AlsLinie() const {
    // The face holds the long form as a struct of its own of the same layout: copied as bytes.
    Langform lang;
    std::memcpy(&lang, static_cast<const char*>(Gesicht()) + langVersatz, sizeof lang);
    // An Aktiv of 2, for example, marks Hoehe alone as long.
    return Linie(xy()[0], xy()[1], ab()[0], ab()[1],
                 Linie::Langer{(lang.Aktiv & 1) != 0, lang.Breite},
                 Linie::Langer{(lang.Aktiv & 2) != 0, lang.Hoehe});
}

Text* Feldform::Inhalt() const { return art == Art::Text ? inhaltsplatz(this) : nullptr; }

void Feldform::Verschieben(std::int64_t x, std::int64_t y) {
    std::int64_t* p = xy();
    // Added as unsigned, because signed overflow is undefined: the largest value moved by 1
    // becomes the smallest.
    p[0] =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(p[0]) + static_cast<std::uint64_t>(x));
    p[1] =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(p[1]) + static_cast<std::uint64_t>(y));
}

bool Feldform::IstEnthalten(std::int64_t x, std::int64_t y) const {
    if (art == Art::Keine) return false;
    // Texts must branch off before MitForm, whose default case would treat them as points.
    if (art == Art::Text) return Inhalt()->IstEnthaltenBei(xy()[0], xy()[1], x, y);
    return MitForm([&](const auto& form) { return form.IstEnthalten(x, y); });
}

void Feldform::Zeichnen(Matrix& m) const {
    if (art == Art::Keine) return;
    if (art == Art::Text) return Inhalt()->ZeichnenBei(m, xy()[0], xy()[1]);
    MitForm([&](const auto& form) { form.Zeichnen(m); });
}

std::string Feldform::String() const {
    if (art == Art::Keine) return Geo::String();
    if (art == Art::Text) return Inhalt()->StringBei(xy()[0], xy()[1]);
    return MitForm([](const auto& form) { return form.String(); });
}

}  // namespace zeichenpult::intern
