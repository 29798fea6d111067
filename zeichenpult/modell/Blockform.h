#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "modell/Geo.h"

namespace zeichenpult::intern {

// One block of memory for a board's shape and an object of someone else's that stands for it, its
// companion: made together with one allocation, since a program makes many. The block is the
// room for the shape, this head, then the companion's room. It goes with the last of the two.
// While the companion owns the shape, either may go first; once the shape has taken the
// companion over (ende set), the shape's end calls ende on the companion, which ends it in place,
// and frees the block.
struct Blockkopf {
    // The companion's room, and the shape when one was made in the block.
    std::atomic<std::uint32_t> teile{1};
    // Bytes of the shape's room before the head.
    std::uint32_t formraum = 0;
    // Ends the companion in place, once the shape has taken it over.
    void (*ende)(void*) = nullptr;

    void* Begleiterraum() { return this + 1; }
    char* Anfang() { return reinterpret_cast<char*>(this) - formraum; }
    // One part less; the last one frees the block.
    void Loslassen() noexcept;

    static Blockkopf& Von(void* begleiterraum) {
        return *(static_cast<Blockkopf*>(begleiterraum) - 1);
    }
    // A block with room for a shape of formraum bytes (0: none, or Blockform<T>::Raum) and a
    // companion of groesse bytes; answers the companion's room, aligned as operator new aligns.
    static void* Neu(std::size_t formraum, std::size_t groesse);
    // The head of the block that g lies in, made there by Blockform<T>::Bauen; null for a shape
    // that lies in none.
    static Blockkopf* VonForm(const Geo& g);
};
static_assert(sizeof(Blockkopf) % alignof(std::max_align_t) == 0);

// A board's shape of type T made in a block beside its companion.
template <class T>
class Blockform final : public T {
public:
    static constexpr std::size_t Raum = (sizeof(T) + alignof(std::max_align_t) - 1) /
                                        alignof(std::max_align_t) * alignof(std::max_align_t);
    static_assert(alignof(T) <= alignof(std::max_align_t));

    template <class... A>
    explicit Blockform(A&&... a) : T(std::forward<A>(a)...) {}
    ~Blockform() override {
        Blockkopf& k = kopf(this);
        if (k.ende == nullptr) return;
        std::exchange(k.ende, nullptr)(k.Begleiterraum());
        k.Loslassen();
    }
    Blockform(const Blockform&) = delete;
    Blockform& operator=(const Blockform&) = delete;

    // The block's memory goes with its last part; what the shape held is gone by now, the head
    // lies beside it.
    static void operator delete(void* p) noexcept { kopf(p).Loslassen(); }

    // The shape made in the block of the companion's room, when the block has room for one of
    // this type that is free; null when it has not.
    template <class... A>
    static T* Bauen(void* begleiterraum, A&&... a) {
        Blockkopf& k = Blockkopf::Von(begleiterraum);
        if (k.formraum != Raum || k.teile.load(std::memory_order_relaxed) != 1) return nullptr;
        T* form = ::new (static_cast<void*>(k.Anfang())) Blockform(std::forward<A>(a)...);
        k.teile.store(2, std::memory_order_relaxed);
        return form;
    }

    static Blockkopf& kopf(void* form) {
        return *reinterpret_cast<Blockkopf*>(static_cast<char*>(form) + Raum);
    }
};

}  // namespace zeichenpult::intern
