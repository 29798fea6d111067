#pragma once

#include <zeichenpult/Zeichenpult.h>

// The dialog's run on the board ib: the menu once, then at most one object drawn.
void doLauf(zeichenpult::Zeichenpult& ib);
