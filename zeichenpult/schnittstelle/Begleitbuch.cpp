#include "Begleitbuch.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zeichenpult::intern {

namespace {

struct Begleiter {
    void* objekt = nullptr;
    zp_frei frei = nullptr;
};

using Buch = std::unordered_map<const void*, Begleiter>;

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
    b.buecher[fl][innen] = Begleiter{begleiter, frei};
}

void Begleitbuch::Austragen(const Malflaeche* fl, const void* innen) {
    Begleiter begleiter;
    {
        Bibliothek& b = bibliothek();
        std::lock_guard<std::mutex> sperre(b.mutex);
        auto buch = b.buecher.find(fl);
        if (buch == b.buecher.end()) return;
        auto it = buch->second.find(innen);
        if (it == buch->second.end()) return;
        begleiter = it->second;
        buch->second.erase(it);
    }
    if (begleiter.frei != nullptr) begleiter.frei(begleiter.objekt);
}

void* Begleitbuch::Finden(const Malflaeche* fl, const void* innen,
                          const std::function<void*()>& machen, zp_frei frei) {
    Bibliothek& b = bibliothek();
    std::lock_guard<std::mutex> sperre(b.mutex);
    Buch& buch = b.buecher[fl];
    if (auto it = buch.find(innen); it != buch.end()) return it->second.objekt;
    if (!machen) return nullptr;
    void* neu = machen();
    if (neu != nullptr) buch[innen] = Begleiter{neu, frei};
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
    for (auto& [innen, begleiter] : buch)
        if (begleiter.frei != nullptr) begleiter.frei(begleiter.objekt);
}

}  // namespace zeichenpult::intern
