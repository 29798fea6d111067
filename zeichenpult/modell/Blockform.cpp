/*
 * Lays out one allocation as shape room, head and companion's room, and counts the parts still
 * using it. Neu starts the count at one, for the companion; Loslassen takes one away, and the call
 * that removes the last frees the block. VonForm leads from a shape back to its head by the
 * shape's exact type.
 */
#include "modell/Blockform.h"

#include <limits>
#include <typeinfo>

#include "modell/Kreis.h"
#include "modell/Linie.h"
#include "modell/Punkt.h"
#include "modell/Rechteck.h"
#include "modell/Text.h"

namespace zeichenpult::intern {

namespace {

template <class T>
Blockkopf* kopfAls(const Geo& g) {
    if (&typeid(g) != &typeid(Blockform<T>)) return nullptr;
    return &Blockform<T>::kopf(const_cast<Geo*>(&g));
}

}  // namespace

void Blockkopf::Loslassen() noexcept {
    if (teile.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // Taken before the destructor ends the head, since Anfang reads formraum from it.
    void* anfang = Anfang();
    this->~Blockkopf();
    ::operator delete(anfang);
}

void* Blockkopf::Neu(std::size_t formraum, std::size_t groesse) {
    constexpr std::size_t kopf = sizeof(Blockkopf);
    // Checked by subtraction, so the sum given to operator new cannot wrap to a small size.
    if (formraum > std::numeric_limits<std::uint32_t>::max() ||
        groesse > std::numeric_limits<std::size_t>::max() - formraum - kopf)
        throw std::bad_alloc();
    char* anfang = static_cast<char*>(::operator new(formraum + kopf + groesse));
    auto* k = ::new (static_cast<void*>(anfang + formraum)) Blockkopf;
    k->formraum = static_cast<std::uint32_t>(formraum);
    return k->Begleiterraum();
}

Blockkopf* Blockkopf::VonForm(const Geo& g) {
    // By the exact type, as quick as the surface's own test: asked for every shape handed over.
    if (Blockkopf* k = kopfAls<Rechteck>(g)) return k;
    if (Blockkopf* k = kopfAls<Kreis>(g)) return k;
    if (Blockkopf* k = kopfAls<Linie>(g)) return k;
    if (Blockkopf* k = kopfAls<Punkt>(g)) return k;
    return kopfAls<Text>(g);
}

}  // namespace zeichenpult::intern
