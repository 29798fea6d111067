#include <zeichenpult/Zeichenpult.h>

#include "doLauf.h"

// The board window runs on this thread until it is closed; the dialog runs beside it.
int main() {
    zeichenpult::NewZeichenpult(doLauf);
    return 0;
}
