/* A program of one's own in C11 that moves and takes off shapes through the C interface; called
   by AussenTest.cpp. Answers 0, or the number of the first check that failed with its text. */

#include <zeichenpult/c/zeichenpult.h>

#include <stdio.h>
#include <stdlib.h>

/* The simplest shape a C caller can supply: one cell, kept as its position. The functions below
   get it back as a void pointer, cast it, answer through an out parameter and report success as
   their status. */
typedef struct punktform {
    int64_t x, y;
} punktform;

static zp_status get_x(void* o, int64_t* x) {
    *x = ((punktform*)o)->x;
    return ZP_OK;
}
static zp_status get_y(void* o, int64_t* y) {
    *y = ((punktform*)o)->y;
    return ZP_OK;
}
static zp_status ist_enthalten(void* o, int64_t x, int64_t y, bool* ja) {
    *ja = ((punktform*)o)->x == x && ((punktform*)o)->y == y;
    return ZP_OK;
}
static zp_status set_x(void* o, int64_t x) {
    ((punktform*)o)->x = x;
    return ZP_OK;
}
static zp_status set_y(void* o, int64_t y) {
    ((punktform*)o)->y = y;
    return ZP_OK;
}
static zp_status verschieben(void* o, int64_t x, int64_t y) {
    ((punktform*)o)->x += x;
    ((punktform*)o)->y += y;
    return ZP_OK;
}
static zp_status zeichnen(void* o, zp_matrix* m) {
    zp_matrix_setze_punkt(m, ((punktform*)o)->x, ((punktform*)o)->y);
    return ZP_OK;
}

/* The entries are matched by position. get_x and get_y share a signature, as do set_x and set_y,
   so swapping either pair would still compile. */
static const zp_geo_funktionen funktionen = {get_x,       get_y, ist_enthalten, set_x,
                                             set_y,       verschieben, zeichnen};

/* Counts over the whole process and is not reset, so check 11, which expects exactly 1, holds only
   for the first run. */
static int freigegeben = 0;
static void frei(void* begleiter) {
    ++freigegeben;
    free(begleiter);
}

/* Cells lie column by column: (50, 60) is at 50 * ZP_HOEHE + 60. The value is read before the
   matrix is freed, and x and y must lie on the board, as nothing checks them here. */
static bool gesetzt(zp_flaeche* fl, int64_t x, int64_t y) {
    zp_matrix* m = zp_flaeche_matrix(fl);
    const bool ja = zp_matrix_lesen(m)[x * ZP_HOEHE + y];
    zp_matrix_frei(m);
    return ja;
}

/* Needs fehler, groesse and fl in scope, and returns from the calling function. The condition's
   text goes through "%s" because it could itself contain a percent sign. */
#define PRUEFEN(n, bedingung)                                     \
    do {                                                          \
        if (!(bedingung)) {                                       \
            snprintf(fehler, (size_t)groesse, "%s", #bedingung); \
            zp_flaeche_frei(fl);                                  \
            return n;                                             \
        }                                                         \
    } while (0)

int zp_aussen_c_bewegen(char* fehler, int groesse) {
    zp_flaeche* fl = zp_flaeche_neu();
    punktform* p = malloc(sizeof *p);
    p->x = 5;
    p->y = 6;
    zp_form* eigen = zp_gastform_neu(&funktionen, p);
    bool da = false;
    /* p goes in with frei as its release function, so this function does not free it itself. */
    PRUEFEN(1, zp_flaeche_hinzu(fl, eigen, p, frei) == ZP_OK);
    zp_form* kreis = zp_kreis_neu(100, 100, 10);
    PRUEFEN(2, zp_flaeche_hinzu(fl, kreis, NULL, NULL) == ZP_OK);
    PRUEFEN(3, zp_flaeche_versetzen(fl, eigen, 50, 60, &da) == ZP_OK && da);
    PRUEFEN(4, p->x == 50 && p->y == 60 && gesetzt(fl, 50, 60) && !gesetzt(fl, 5, 6));
    PRUEFEN(5, zp_flaeche_verschieben(fl, kreis, 10, 0, &da) == ZP_OK && da);
    /* The position is the corner of the circle's bounding box: 100 + 10 moved by 10 puts the
       centre at (120, 110) and the right edge at x = 130. The old edge, x = 120, is now the empty
       centre. */
    PRUEFEN(6, gesetzt(fl, 130, 110) && !gesetzt(fl, 120, 110));
    /* A shape of no surface is refused, and nothing is asked of it. */
    zp_form* lose = zp_punkt_neu(1, 1);
    /* An unknown shape is no error: the status stays ZP_OK and only da turns false. */
    PRUEFEN(7, zp_flaeche_versetzen(fl, lose, 9, 9, &da) == ZP_OK && !da);
    PRUEFEN(8, zp_flaeche_entfernen(fl, lose, &da) == ZP_OK && !da);
    PRUEFEN(9, zp_flaeche_versetzen(fl, NULL, 9, 9, NULL) == ZP_OK);
    zp_form_frei(lose);
    /* Moved through its fields, shown after zp_flaeche_nachziehen. */
    *zp_form_feld(kreis, ZP_FELD_Y) = 200;
    PRUEFEN(10, zp_flaeche_nachziehen(fl) == ZP_OK && gesetzt(fl, 130, 210) && !gesetzt(fl, 130, 110));
    /* Removal runs frei on p, so p must not be read from here on. */
    PRUEFEN(11, zp_flaeche_entfernen(fl, eigen, &da) == ZP_OK && da && freigegeben == 1);
    PRUEFEN(12, !gesetzt(fl, 50, 60));
    /* A text: made, set and read back, and refused where the shape is none. */
    zp_form* text = zp_text_neu(10, 300, "1", 1);
    char puffer[8] = {0};
    PRUEFEN(15, zp_form_art(text) == ZP_TEXT && zp_flaeche_hinzu(fl, text, NULL, NULL) == ZP_OK);
    PRUEFEN(16, gesetzt(fl, 12, 300) && zp_text_setzen(text, "-", 1) == ZP_OK);
    /* The new text shows without zp_flaeche_nachziehen, unlike the field written above. */
    PRUEFEN(17, !gesetzt(fl, 12, 300) && gesetzt(fl, 10, 303));
    PRUEFEN(18, zp_text_inhalt(text, puffer, sizeof puffer) == 1 && puffer[0] == '-');
    PRUEFEN(19, zp_text_setzen(kreis, "x", 1) == ZP_FEHLER && zp_text_inhalt(kreis, NULL, 0) == 0);
    PRUEFEN(13, zp_flaeche_neuer_kreis(fl, 0, 0, 5) == ZP_OK && zp_flaeche_leeren(fl) == ZP_OK);
    PRUEFEN(14, zp_flaeche_objekte(fl, NULL, 0, NULL, NULL) == 0 && !gesetzt(fl, 130, 210));
    zp_flaeche_frei(fl);
    return 0;
}
