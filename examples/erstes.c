/* The first program on the board, in C: a circle, a rectangle and a line. The board runs
   zeichnen on a worker thread beside its window and returns from zp_pult_starten when the user
   closes the window. */
#include <zeichenpult/c/zeichenpult.h>

#include <stddef.h>

static zp_status zeichnen(void* kontext, zp_pult* pult) {
    (void)kontext;
    zp_pult_neuer_kreis(pult, 150, 200, 50);         /* top-left corner of the square, radius */
    zp_pult_neues_rechteck(pult, 100, 300, 200, 100); /* top-left corner, width, height */
    zp_pult_neue_linie(pult, 0, 0, 399, 499);         /* from (0, 0) to the end point */
    return ZP_OK;
}

int main(void) {
    zp_pult_starten(NULL, zeichnen, NULL);
    return 0;
}
