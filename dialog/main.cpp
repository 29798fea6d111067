#include <konsole/Konsole.h>
#include <zeichenpult/Zeichenpult.h>

#include "doLauf.h"

// The board window runs on this thread until it is closed; the dialog runs beside it.
int main() {
    // All input goes through the console reader, which takes "\r\n" and "\n" alike, and the
    // transcript is the same bytes on every system.
    konsole::SetzeBinaermodus();
    zeichenpult::NewZeichenpult(doLauf);
    return 0;
}
