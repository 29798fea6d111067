#pragma once

#include <memory>
#include <string>

#include "modell/Geo.h"
#include "modell/MausInterface.h"

namespace zeichenpult::intern {

// A draggable entry: a shape, its name and the receiver that approves every step. The entry owns
// its shape and its receiver; once registered on a board, the board owns the entry. Shape and
// receiver cannot be exchanged afterwards, only the shape moved.
class Verschiebbar {
public:
    const std::unique_ptr<Geo> Objekt;
    const std::string Name;
    const std::unique_ptr<MausInterface> Empfaenger;

    Verschiebbar(std::unique_ptr<Geo> objekt, std::string name,
                 std::unique_ptr<MausInterface> empfaenger);

    // Whether the entry has a shape and a receiver; only such an entry is drawn, tapped and
    // dragged.
    bool IstVollstaendig() const { return Objekt != nullptr && Empfaenger != nullptr; }

    std::string String() const;
};

std::unique_ptr<Verschiebbar> NewVerschiebbar(std::unique_ptr<Geo> objekt, std::string name,
                                              std::unique_ptr<MausInterface> empfaenger);

}  // namespace zeichenpult::intern
