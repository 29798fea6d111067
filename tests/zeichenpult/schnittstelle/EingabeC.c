/* A program of one's own in C11 with the pointer, clicks, held keys and frames of the C
   interface, on a board without a window; called by EingabeAussenTest.cpp. Answers 0, or the
   number of the first check that failed. */

#include <zeichenpult/c/zeichenpult.h>

static int freigegeben = 0;

static void frei(void* begleiter) {
    (void)begleiter;
    ++freigegeben;
}

static zp_status klick(void* hoerer, int64_t x, int64_t y, int32_t taste) {
    (void)hoerer;
    (void)x;
    (void)y;
    (void)taste;
    return ZP_OK;
}

static zp_status taste(void* hoerer, const char* name, size_t laenge) {
    (void)hoerer;
    (void)name;
    (void)laenge;
    return ZP_OK;
}

static zp_status bild(void* kontext, double sekunden) {
    (void)kontext;
    (void)sekunden;
    return ZP_OK;
}

int zp_aussen_c_eingabe(void) {
    static int begleiter[6];
    zp_pult* p = zp_pult_ohne_fenster();
    if (p == NULL) return 1;
    zp_flaeche* fl = zp_pult_flaeche(p);
    zp_maus m;
    m.x = 7;
    m.auf_brett = true;
    m.links = true;
    zp_flaeche_maus(fl, &m);
    if (m.x != 0 || m.y != 0 || m.auf_brett || m.links || m.rechts || m.mitte) return 2;
    zp_flaeche_maus(fl, NULL);
    if (zp_flaeche_ist_gedrueckt(fl, "Left", 4) || zp_flaeche_ist_gedrueckt(fl, NULL, 3)) return 3;
    const zp_tasten_funktionen tasten = {taste, NULL};
    const zp_tasten_funktionen ohne = {NULL, NULL};
    /* Every begleiter is the board's from the call on, also where nothing is registered. */
    if (zp_flaeche_bei_klick(fl, klick, NULL, &begleiter[0], frei) != ZP_OK) return 4;
    if (zp_flaeche_bei_klick(fl, NULL, NULL, &begleiter[1], frei) != ZP_OK) return 5;
    if (zp_flaeche_tastenhoerer_voll(fl, &tasten, NULL, &begleiter[2], frei) != ZP_OK) return 6;
    if (zp_flaeche_tastenhoerer_voll(fl, &ohne, NULL, &begleiter[3], frei) != ZP_OK) return 7;
    if (zp_pult_jedes_bild(p, bild, NULL, &begleiter[4], frei) != ZP_OK) return 8;
    if (zp_pult_jedes_bild(p, NULL, NULL, &begleiter[5], frei) != ZP_OK) return 9;
    if (freigegeben != 3) return 10;
    void* hoerer[2] = {NULL, NULL};
    if (zp_flaeche_tasteninteressiert(fl, hoerer, 2) != 1 || hoerer[0] != &begleiter[2]) return 11;
    zp_pult_frei(p);
    if (freigegeben != 6) return 12;
    return 0;
}
