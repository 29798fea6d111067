#include "schnittstelle/Begleitbuch.h"

#include <cstddef>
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
};

struct Bibliothek {
    std::mutex mutex;
    std::unordered_map<const Malflaeche*, Buch> buecher;
};

// Never destroyed: a worker thread may still use a board while the process ends.
Bibliothek& bibliothek() {
    static auto* b = new Bibliothek;
    return *b;
}

}  // namespace

void Begleitbuch::Eintragen(const Malflaeche* fl, const void* innen, void* begleiter,
                            zp_frei frei) {
    Bibliothek& b = bibliothek();
    std::lock_guard<std::mutex> sperre(b.mutex);
    b.buecher[fl].eintraege.push_back(Begleiter{innen, begleiter, frei});
}

void* Begleitbuch::Finden(const Malflaeche* fl, const void* innen,
                          const std::function<void*()>& machen, zp_frei frei) {
    Bibliothek& b = bibliothek();
    std::lock_guard<std::mutex> sperre(b.mutex);
    Buch& buch = b.buecher[fl];
    if (Begleiter* eintrag = buch.finden(innen)) return eintrag->objekt;
    if (!machen) return nullptr;
    void* neu = machen();
    if (neu != nullptr) buch.eintraege.push_back(Begleiter{innen, neu, frei});
    return neu;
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
    }
    for (const Begleiter& begleiter : buch.eintraege)
        if (begleiter.frei != nullptr) begleiter.frei(begleiter.objekt);
}

}  // namespace zeichenpult::intern
