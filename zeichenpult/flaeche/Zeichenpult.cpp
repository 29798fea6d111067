#include "flaeche/Zeichenpult.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <utility>

#include "flaeche/Auftragsziel.h"
#include "flaeche/Kundencode.h"

namespace zeichenpult::intern {

namespace {

// Tells the caller of ImFenster when its work has run or has been dropped unrun.
struct Erledigung {
    std::mutex mutex;
    std::condition_variable fertigGemeldet;
    bool fertig = false;
    bool gelaufen = false;
    // What the work threw, for the caller to get back.
    std::exception_ptr ausnahme;

    void melden() {
        std::lock_guard<std::mutex> sperre(mutex);
        fertig = true;
        fertigGemeldet.notify_all();
    }
    bool abwarten() {
        std::unique_lock<std::mutex> sperre(mutex);
        fertigGemeldet.wait(sperre, [this] { return fertig; });
        if (ausnahme) std::rethrow_exception(ausnahme);
        return gelaufen;
    }
};

// Goes with the last copy of the queued work: after it has run, or when the window dropped it.
class Waechter {
public:
    explicit Waechter(std::shared_ptr<Erledigung> e) : erledigung(std::move(e)) {}
    ~Waechter() { erledigung->melden(); }
    Waechter(const Waechter&) = delete;
    Waechter& operator=(const Waechter&) = delete;

    void gelaufen(std::exception_ptr ausnahme) {
        std::lock_guard<std::mutex> sperre(erledigung->mutex);
        erledigung->gelaufen = true;
        erledigung->ausnahme = std::move(ausnahme);
    }

private:
    std::shared_ptr<Erledigung> erledigung;
};

}  // namespace

void Zeichenpult::NeuerPunkt(std::int64_t x, std::int64_t y) { Mal->NeuerPunkt(x, y); }

void Zeichenpult::NeuerKreis(std::int64_t x, std::int64_t y, std::int64_t r) {
    Mal->NeuerKreis(x, y, r);
}

void Zeichenpult::NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2) {
    Mal->NeueLinie(x, y, x2, y2);
}

void Zeichenpult::NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h) {
    Mal->NeuesRechteck(x, y, b, h);
}

Verschiebbar& Zeichenpult::NeuesVerschiebbares(std::unique_ptr<Verschiebbar> v) {
    return Mal->NeuesVerschiebbares(std::move(v));
}

TastaturInterface& Zeichenpult::NeuerTastenhoerer(std::unique_ptr<TastaturInterface> t) {
    return Mal->NeuerTastenhoerer(std::move(t));
}

Brettbild Zeichenpult::GetBild() const { return Mal->GetBild(); }

bool Zeichenpult::ImFenster(std::function<void()> auftrag) {
    if (!auftrag) return false;
    auto erledigung = std::make_shared<Erledigung>();
    {
        std::unique_lock<std::mutex> sperre(auftragsMutex);
        if (auftragsziel == nullptr) return false;
        if (auftragsziel->ImEigenenThread()) {
            // On the window's thread the window cannot go meanwhile; the work may close it,
            // which detaches it under this lock.
            sperre.unlock();
            auftrag();
            return true;
        }
        // A shape's code that the surface runs on this thread holds the surface, which the
        // window's thread needs for every paint: waiting for it could never end.
        if (Mal && Mal->haeltSperre())
            throw std::logic_error(
                "ImFenster aus Code, den das Brett gerade ausführt (Zeichnen oder IstEnthalten "
                "einer Form), auf einem anderen Thread als dem des Fensters: das Fenster wartet "
                "auf das Brett");
        auto waechter = std::make_shared<Waechter>(erledigung);
        auftragsziel->Einreihen([waechter, auftrag = std::move(auftrag)] {
            // The work is the caller's: what it throws belongs to the caller's thread, not to
            // the window's event loop.
            std::exception_ptr ausnahme;
            try {
                auftrag();
            } catch (...) {
                ausnahme = std::current_exception();
            }
            waechter->gelaufen(std::move(ausnahme));
        });
    }
    return erledigung->abwarten();
}

void Zeichenpult::setzeAuftragsziel(Auftragsziel* ziel) {
    std::lock_guard<std::mutex> sperre(auftragsMutex);
    auftragsziel = ziel;
    if (ziel != nullptr && hatBildfunktionen()) ziel->BildtaktStarten();
}

void Zeichenpult::JedesBild(std::function<void(double)> f) {
    if (!f) return;
    {
        std::lock_guard<std::mutex> sperre(bildMutex);
        bildfunktionen.push_back({std::make_shared<const std::function<void(double)>>(std::move(f)),
                                  std::chrono::steady_clock::now()});
    }
    std::lock_guard<std::mutex> sperre(auftragsMutex);
    if (auftragsziel != nullptr) auftragsziel->BildtaktStarten();
}

bool Zeichenpult::hatBildfunktionen() {
    std::lock_guard<std::mutex> sperre(bildMutex);
    return !bildfunktionen.empty();
}

bool Zeichenpult::bild(std::chrono::steady_clock::time_point jetzt) {
    // Copies, so a frame's function may add functions; they run from the next frame on.
    std::vector<std::pair<std::shared_ptr<const std::function<void(double)>>, double>> laufen;
    {
        std::lock_guard<std::mutex> sperre(bildMutex);
        for (Bildfunktion& b : bildfunktionen) {
            const double sekunden =
                std::max(0.0, std::chrono::duration<double>(jetzt - b.Letztes).count());
            b.Letztes = jetzt;
            laufen.emplace_back(b.F, sekunden);
        }
    }
    if (laufen.empty()) return false;
    for (const auto& lauf : laufen)
        if (!Kundencode::Ausfuehren("aus JedesBild", [&] { (*lauf.first)(lauf.second); }))
            return true;
    Kundencode::Ausfuehren("aus Zeichnen oder IstEnthalten einer Form", [&] { Mal->Nachziehen(); });
    return true;
}

std::unique_ptr<Zeichenpult> NewZeichenpultOhneFenster() {
    auto ib = std::make_unique<Zeichenpult>();
    ib->Mal = NewMalflaeche();
    return ib;
}

}  // namespace zeichenpult::intern
