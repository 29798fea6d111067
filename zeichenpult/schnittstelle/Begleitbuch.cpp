#include "schnittstelle/Begleitbuch.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zeichenpult::intern {

namespace {

struct Begleiter {
    const void* innen = nullptr;
    void* objekt = nullptr;
    zp_frei frei = nullptr;
};

// A surface's begleiter in the order they came. Adding one is only an append; the index from
// the board's objects to them is brought up to date when someone looks one up.
struct Buch {
    std::vector<Begleiter> eintraege;
    std::unordered_map<const void*, std::size_t> index;
    std::size_t indiziert = 0;

    Begleiter* finden(const void* innen) {
        for (; indiziert < eintraege.size(); ++indiziert)
            index[eintraege[indiziert].innen] = indiziert;
        auto it = index.find(innen);
        return it == index.end() ? nullptr : &eintraege[it->second];
    }

    // Takes innen's begleiter out; the last one takes its place.
    Begleiter austragen(const void* innen) {
        Begleiter* b = finden(innen);
        if (b == nullptr) return {};
        const Begleiter weg = *b;
        const std::size_t stelle = index[innen];
        index.erase(innen);
        if (stelle + 1 != eintraege.size()) {
            eintraege[stelle] = eintraege.back();
            index[eintraege[stelle].innen] = stelle;
        }
        eintraege.pop_back();
        indiziert = eintraege.size();
        return weg;
    }
};

struct Bibliothek {
    std::mutex mutex;
    std::unordered_map<const Malflaeche*, Buch> buecher;
    // Counts the books closed: a book remembered from before may have gone since, and another
    // surface may have come at the same address.
    std::uint64_t geschlossen = 0;

    // The surface's book; under the mutex. A program adds its shapes one after the other to one
    // surface, so the last book this thread used is remembered.
    Buch& buch(const Malflaeche* fl) {
        struct Zuletzt {
            const Malflaeche* fl = nullptr;
            Buch* buch = nullptr;
            std::uint64_t geschlossen = 0;
        };
        thread_local Zuletzt zuletzt;
        if (zuletzt.fl != fl || zuletzt.geschlossen != geschlossen || zuletzt.buch == nullptr)
            zuletzt = {fl, &buecher[fl], geschlossen};
        return *zuletzt.buch;
    }
};

// Never destroyed: a worker thread may still use a board while the process ends. A surface
// that takes something off tells this book from then on.
Bibliothek& bibliothek() {
    static auto* b = [] {
        Malflaeche::BeimAbschied(&Begleitbuch::Austragen);
        return new Bibliothek;
    }();
    return *b;
}

}  // namespace

void Begleitbuch::Eintragen(const Malflaeche* fl, const void* innen, void* begleiter,
                            zp_frei frei) {
    Bibliothek& b = bibliothek();
    std::lock_guard<std::mutex> sperre(b.mutex);
    b.buch(fl).eintraege.push_back(Begleiter{innen, begleiter, frei});
}

void* Begleitbuch::Finden(const Malflaeche* fl, const void* innen,
                          const std::function<void*()>& machen, zp_frei frei) {
    Bibliothek& b = bibliothek();
    std::lock_guard<std::mutex> sperre(b.mutex);
    Buch& buch = b.buch(fl);
    if (Begleiter* eintrag = buch.finden(innen)) return eintrag->objekt;
    if (!machen) return nullptr;
    void* neu = machen();
    if (neu != nullptr) buch.eintraege.push_back(Begleiter{innen, neu, frei});
    return neu;
}

void Begleitbuch::Austragen(const Malflaeche& fl, const void* innen) {
    Begleiter weg;
    {
        Bibliothek& b = bibliothek();
        std::lock_guard<std::mutex> sperre(b.mutex);
        auto it = b.buecher.find(&fl);
        if (it == b.buecher.end()) return;
        weg = it->second.austragen(innen);
    }
    // The user's object goes without the lock: its destructor may call the board.
    if (weg.objekt != nullptr && weg.frei != nullptr) weg.frei(weg.objekt);
}

void Begleitbuch::Schliessen(const Malflaeche* fl) {
    Buch buch;
    {
        Bibliothek& b = bibliothek();
        std::lock_guard<std::mutex> sperre(b.mutex);
        auto it = b.buecher.find(fl);
        if (it == b.buecher.end()) return;
        buch = std::move(it->second);
        b.buecher.erase(it);
        ++b.geschlossen;
    }
    for (const Begleiter& begleiter : buch.eintraege)
        if (begleiter.frei != nullptr) begleiter.frei(begleiter.objekt);
}

}  // namespace zeichenpult::intern
