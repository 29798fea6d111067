#pragma once

// The console reader's inside, for its tests and fuzz targets.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace konsole {

// Reads text as the whole of a base-10 integer in the 32-bit range, else -1.
std::int64_t AlsInteger(std::string_view text);

// Lets tests drive the real reader over pipes. SetzeEingabe replaces the input descriptor and
// discards whatever the shared buffer held, an ended input included; neither call closes the
// previous descriptor.
void SetzeEingabe(int fd);
void SetzeAusgabe(int fd);

// The bytes the shared buffer has reserved; it never grows beyond one longest line plus one byte.
std::size_t PufferKapazitaet();

}  // namespace konsole
