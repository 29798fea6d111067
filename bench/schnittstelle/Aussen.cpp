/*
 * Puts 2 x 2 rectangles on a surface using the public classes alone, so that the benchmark can
 * time this path against direct calls. Ansicht makes a public face from the handle; the add
 * functions draw through it, and Freigeben deletes it.
 */
#include "Aussen.h"

#include <zeichenpult/Malflaeche.h>
#include <zeichenpult/MausInterface.h>
#include <zeichenpult/Rechteck.h>
#include <zeichenpult/Verschiebbar.h>

#include <memory>
#include <string>

#include "Orte.h"

namespace {

class Ja : public zeichenpult::MausInterface {
public:
    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override { return true; }
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override {
        return true;
    }
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override { return true; }
};

}  // namespace

namespace aussen {

zeichenpult::Malflaeche* Ansicht(zp_flaeche* fl) {
    return zeichenpult::detail::Zugang::flaeche(fl);
}

void Freigeben(zeichenpult::Malflaeche* mal) { delete mal; }

// The index i is a copy, so the caller advances its own by n before the next batch.
void Hinzu(zeichenpult::Malflaeche& mal, int n, std::int64_t i) {
    for (int k = 0; k < n; ++k, ++i) mal.Hinzu(zeichenpult::NewRechteck(ortX(i), ortY(i), 2, 2));
}

void NeuesRechteck(zeichenpult::Malflaeche& mal, int n, std::int64_t i) {
    for (int k = 0; k < n; ++k, ++i) mal.NeuesRechteck(ortX(i), ortY(i), 2, 2);
}

void Verschiebbare(zp_flaeche* fl, int n) {
    // This face is deleted on return, while the caller goes on using the surface behind fl.
    const std::unique_ptr<zeichenpult::Malflaeche> mal(Ansicht(fl));
    for (int i = 0; i < n; ++i)
        mal->NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
            zeichenpult::NewRechteck(ortX(i), ortY(i), 2, 2), "e", std::make_unique<Ja>()));
}

}  // namespace aussen
