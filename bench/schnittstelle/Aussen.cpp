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

// The public face of a surface the benchmark owns.
std::unique_ptr<zeichenpult::Malflaeche> ansicht(zp_flaeche* fl) {
    return std::unique_ptr<zeichenpult::Malflaeche>(zeichenpult::detail::Zugang::flaeche(fl));
}

}  // namespace

namespace aussen {

void Hinzu(zp_flaeche* fl, int n, std::int64_t i) {
    const auto mal = ansicht(fl);
    for (int k = 0; k < n; ++k, ++i) mal->Hinzu(zeichenpult::NewRechteck(ortX(i), ortY(i), 2, 2));
}

void NeuesRechteck(zp_flaeche* fl, int n, std::int64_t i) {
    const auto mal = ansicht(fl);
    for (int k = 0; k < n; ++k, ++i) mal->NeuesRechteck(ortX(i), ortY(i), 2, 2);
}

void Verschiebbare(zp_flaeche* fl, int n) {
    const auto mal = ansicht(fl);
    for (int i = 0; i < n; ++i)
        mal->NeuesVerschiebbares(zeichenpult::NewVerschiebbar(
            zeichenpult::NewRechteck(ortX(i), ortY(i), 2, 2), "e", std::make_unique<Ja>()));
}

}  // namespace aussen
