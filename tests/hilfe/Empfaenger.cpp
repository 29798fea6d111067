/*
 * Answers mouse and key callbacks for tests; the recorder's mouse handlers share schreibe, which
 * appends a line to the log and then hands back the answer configured for that kind of call.
 */
#include "Empfaenger.h"

#include <utility>

bool Ja::MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) { return true; }

bool Ja::MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) { return true; }

bool Ja::MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) {
    ++Verschoben;
    return true;
}

bool Aufzeichner::MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) {
    return schreibe("Angeklickt", name, x, y, Klick);
}

bool Aufzeichner::MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) {
    return schreibe("Losgelassen", name, x, y, Los);
}

bool Aufzeichner::MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) {
    return schreibe("Verschoben", name, x, y, Schieben);
}

void Aufzeichner::TasteGedrueckt(const std::string& name) { log.push_back("Taste " + name); }

Protokoll Aufzeichner::Nimm() {
    Protokoll bisher;
    // log may refer to a list shared with other recorders, so this swap empties it for them too.
    bisher.swap(log);
    return bisher;
}

bool Aufzeichner::schreibe(const char* was, const std::string& name, std::int64_t x, std::int64_t y,
                           bool antwort) {
    // Refusals are logged as well: with Schieben false, MitMausVerschoben("R", 3, 4) still leaves
    // "Verschoben R 3 4".
    log.push_back(std::string(was) + " " + name + " " + std::to_string(x) + " " +
                  std::to_string(y));
    return antwort;
}
