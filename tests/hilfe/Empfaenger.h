#pragma once

// Receivers and listeners for the tests and benchmarks that register entries on a board.

#include <cstdint>
#include <string>
#include <vector>

#include "modell/MausInterface.h"
#include "modell/TastaturInterface.h"

// Agrees to everything and counts the moves it agreed to.
class Ja : public zeichenpult::intern::MausInterface {
public:
    int Verschoben = 0;

    bool MitMausAngeklickt(const std::string&, std::int64_t, std::int64_t) override;
    bool MitMausLosgelassen(const std::string&, std::int64_t, std::int64_t) override;
    bool MitMausVerschoben(const std::string&, std::int64_t, std::int64_t) override;
};

using Protokoll = std::vector<std::string>;

// Writes every call with its arguments into a log ("Angeklickt R 20 20", "Taste A") and answers
// as configured. The log is its own, or one that several recorders of a test share.
class Aufzeichner : public zeichenpult::intern::MausInterface,
                    public zeichenpult::intern::TastaturInterface {
public:
    Aufzeichner() : log(eigenes) {}
    explicit Aufzeichner(Protokoll& geteilt) : log(geteilt) {}
    Aufzeichner(const Aufzeichner&) = delete;
    Aufzeichner& operator=(const Aufzeichner&) = delete;

    bool Klick = true;
    bool Los = true;
    bool Schieben = true;

    bool MitMausAngeklickt(const std::string& name, std::int64_t x, std::int64_t y) override;
    bool MitMausLosgelassen(const std::string& name, std::int64_t x, std::int64_t y) override;
    bool MitMausVerschoben(const std::string& name, std::int64_t x, std::int64_t y) override;
    void TasteGedrueckt(const std::string& name) override;

    // The log so far; it starts afresh.
    Protokoll Nimm();

private:
    Protokoll eigenes;
    Protokoll& log;

    bool schreibe(const char* was, const std::string& name, std::int64_t x, std::int64_t y,
                  bool antwort);
};
