/*
 * Hands the board to the dialog's factory and runs the result.
 */
#include "doLauf.h"

#include "GeoobjektAusgabe.h"

void doLauf(zeichenpult::Zeichenpult& ib) { newGeoObjektAusgabe(ib).dialog(); }
