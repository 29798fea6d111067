// The board's C interface, window part: the start of the process's board.

#include <zeichenpult/c/zeichenpult.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "flaeche/Gastausnahme.h"
#include "flaeche/Zeichenpult.h"
#include "schnittstelle/Grenze.h"
#include "schnittstelle/Handgriffe.h"

using namespace zeichenpult::intern;

namespace {
// The callers' contexts stay reachable as long as their boards, until the process ends.
void behalten(void* kontext) {
    static auto* mutex = new std::mutex;
    static auto* kontexte = new std::vector<void*>;
    std::lock_guard<std::mutex> sperre(*mutex);
    kontexte->push_back(kontext);
}
}  // namespace

extern "C" zp_pult* zp_pult_starten(zp_status (*angelegt)(void* kontext, zp_pult* p),
                                    zp_status (*lauf)(void* kontext, zp_pult* p), void* kontext) {
    return Grenze::Wert<zp_pult*>(nullptr, [&] {
        behalten(kontext);
        return Handgriffe::Von(NewZeichenpult(
            [lauf, kontext](Zeichenpult& pult) {
                if (lauf != nullptr && lauf(kontext, Handgriffe::Von(&pult)) != ZP_OK)
                    Gastausnahme::Werfen();
            },
            [angelegt, kontext](Zeichenpult& pult) {
                if (angelegt != nullptr && angelegt(kontext, Handgriffe::Von(&pult)) != ZP_OK) {
                    // Without its face the caller's side cannot go on.
                    std::fprintf(stderr, "Zeichenpult: kein Speicher für das Brett.\n");
                    std::exit(EXIT_FAILURE);
                }
            }));
    });
}
