#ifndef ZEICHENPULT_C_ZEICHENPULT_H
#define ZEICHENPULT_C_ZEICHENPULT_H

/*
 * The board's binary interface: plain C functions over opaque handles, usable from C11 and from
 * any C++ compiler of the platform. No C++ type, exception or allocation crosses it: whoever
 * allocates frees, texts cross as UTF-8 bytes with their length, and what the caller's code
 * throws in a callback stays on the caller's side (the callback answers ZP_AUSNAHME).
 *
 * Board coordinates are signed 64-bit integers: x from 0 (left) to 399, y from 0 (top) to 499.
 */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(ZEICHENPULT_BAUEN)
#define ZP_API __declspec(dllexport)
#elif defined(ZEICHENPULT_STATISCH)
#define ZP_API
#else
#define ZP_API __declspec(dllimport)
#endif
#else
#define ZP_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this interface; a board answers the highest it serves. */
#define ZP_VERSION 3
ZP_API uint32_t zp_version(void);

/* The board record, its painting surface, a pixel matrix and a shape held by the board. */
typedef struct zp_pult zp_pult;
typedef struct zp_flaeche zp_flaeche;
typedef struct zp_matrix zp_matrix;
typedef struct zp_form zp_form;

/* What a call or a callback answers. */
typedef int32_t zp_status;
#define ZP_OK 0
/* Code of the caller's own (a callback) threw; the caller's side holds what it threw. */
#define ZP_AUSNAHME 1
/* The board could not do it; zp_fehlertext says why. */
#define ZP_FEHLER 2
/* The call is not allowed where it was made (a full redraw asked while the board draws, for
   one); zp_fehlertext says why. */
#define ZP_LOGIKFEHLER 3
/* Memory ran out. */
#define ZP_KEIN_SPEICHER 4

/* The text of the last ZP_FEHLER on this thread, copied into puffer (at most groesse bytes, no
   terminating zero); answers the text's full length. */
ZP_API size_t zp_fehlertext(char* puffer, size_t groesse);

/* A callback that answers ZP_AUSNAHME first hands over what the exception it caught says: the
   name of its type (NULL when unknown), whether it is a std::exception, and then its what() (NULL
   when that is null). The board reports it as it reports its own ("std::runtime_error: kaputt",
   "vom Typ int"). */
ZP_API void zp_ausnahme_setzen(const char* typ, bool ist_standard, const char* text);

/* Pixel matrix: 400 x 500 flags, true = set (black). */
#define ZP_BREITE 400
#define ZP_HOEHE 500

/* A blank matrix; NULL when memory runs out. Freed with zp_matrix_frei. */
ZP_API zp_matrix* zp_matrix_neu(void);
ZP_API zp_matrix* zp_matrix_kopie(const zp_matrix* m);
ZP_API void zp_matrix_frei(zp_matrix* m);
ZP_API bool zp_matrix_gleich(const zp_matrix* a, const zp_matrix* b);
/* Gives ziel the flags of quelle; every cell counts as written. */
ZP_API void zp_matrix_zuweisen(zp_matrix* ziel, const zp_matrix* quelle);
/* The flags, one block of ZP_BREITE * ZP_HOEHE column after column: flag (x, y) at
   [x * ZP_HOEHE + y], valid as long as the matrix. Write them as you like: the board compares
   what a shape of the caller's own drew with what the window was told. */
ZP_API bool* zp_matrix_punkte(zp_matrix* m);
ZP_API const bool* zp_matrix_lesen(const zp_matrix* m);
/* Column x for writing (NULL off the matrix); the board counts it as written in full. */
ZP_API bool* zp_matrix_spalte(zp_matrix* m, int64_t x);
/* Sets pixel (x, y); pixels off the matrix are dropped. */
ZP_API void zp_matrix_setze_punkt(zp_matrix* m, int64_t x, int64_t y);
/* The picture as a binary PBM ("P4") or an uncompressed PNG file: copies at most groesse bytes
   into puffer and answers the file's full size. */
ZP_API size_t zp_matrix_pbm(const zp_matrix* m, char* puffer, size_t groesse);
ZP_API size_t zp_matrix_png(const zp_matrix* m, char* puffer, size_t groesse);

/* The board's own shapes; NULL when memory runs out. Freed with zp_form_frei unless handed to a
   surface. */
#define ZP_FREMD 0
#define ZP_PUNKT 1
#define ZP_KREIS 2
#define ZP_LINIE 3
#define ZP_RECHTECK 4
#define ZP_TEXT 5
ZP_API zp_form* zp_punkt_neu(int64_t x, int64_t y);
/* Anchor (x, y) is the top-left corner of the bounding square. */
ZP_API zp_form* zp_kreis_neu(int64_t x, int64_t y, int64_t radius);
/* The line from (x, y) with the signed extent b, h, and the line from (x, y) to (x2, y2). */
ZP_API zp_form* zp_linie_neu(int64_t x, int64_t y, int64_t b, int64_t h);
ZP_API zp_form* zp_linie_bis_neu(int64_t x, int64_t y, int64_t x2, int64_t y2);
ZP_API zp_form* zp_rechteck_neu(int64_t x, int64_t y, int64_t b, int64_t h);
/* A text in the board's pixel font, glyphs of 5 x 7 pixels in cells of 6 x 8, from (x, y), the
   top-left corner of its first glyph. inhalt holds laenge bytes of UTF-8 (NULL for none): "\n"
   starts a new line, a character the font has not (or a byte that is no UTF-8) is drawn as a
   box. It is hit inside the rectangle around its glyphs. */
ZP_API zp_form* zp_text_neu(int64_t x, int64_t y, const char* inhalt, size_t laenge);
/* A text's content, as zp_fehlertext hands out texts; 0 for a shape that is no text. */
ZP_API size_t zp_text_inhalt(const zp_form* f, char* puffer, size_t groesse);
/* Sets a text's content, from any thread; a text on a surface is shown with it at once, its
   old and new pixels alone redrawn. ZP_FEHLER for a shape that is no text. */
ZP_API zp_status zp_text_setzen(zp_form* f, const char* inhalt, size_t laenge);
ZP_API zp_form* zp_form_kopie(const zp_form* f);
/* Gives ziel the fields of quelle; false when the two are not of the same type. */
ZP_API bool zp_form_zuweisen(zp_form* ziel, const zp_form* quelle);
ZP_API void zp_form_frei(zp_form* f);
/* ZP_PUNKT ... ZP_TEXT, or ZP_FREMD for a shape of the caller's own. */
ZP_API int32_t zp_form_art(const zp_form* f);
/* The shape's fields, valid as long as the shape: X and Y of the anchor, then the radius of a
   circle or Breite and Hoehe of a line or rectangle (a text has X and Y alone). NULL for a field
   the shape has not. */
#define ZP_FELD_X 0
#define ZP_FELD_Y 1
#define ZP_FELD_RADIUS 2
#define ZP_FELD_BREITE 2
#define ZP_FELD_HOEHE 3
ZP_API int64_t* zp_form_feld(zp_form* f, int32_t feld);
/* All four at once: aus[0] ... aus[3] as zp_form_feld gives them. */
ZP_API void zp_form_felder(zp_form* f, int64_t* aus[4]);
ZP_API bool zp_form_ist_enthalten(const zp_form* f, int64_t x, int64_t y);
ZP_API void zp_form_zeichnen(const zp_form* f, zp_matrix* m);
ZP_API void zp_form_verschieben(zp_form* f, int64_t x, int64_t y);
/* The text form ("Kreis: 10 20 5"), as zp_fehlertext hands out texts. */
ZP_API size_t zp_form_text(const zp_form* f, char* puffer, size_t groesse);

/* A shape's fields as values: X and Y of the anchor, then the radius of a circle (a) or Breite
   (a) and Hoehe (b) of a line or rectangle. lang is what zp_linie_bis_werte notes for a line
   between end points 2^63 or more apart along an axis: the values its Breite and Hoehe had then,
   and in aktiv bit 0 for Breite, bit 1 for Hoehe, whether the extent spans the long way round
   whenever that field still holds that value (X + Breite, wrapping around, is the end point);
   zero for any other line. */
typedef struct zp_langform {
    int64_t breite;
    int64_t hoehe;
    uint32_t aktiv;
} zp_langform;
typedef struct zp_werte {
    int64_t x;
    int64_t y;
    int64_t a;
    int64_t b;
    zp_langform lang;
} zp_werte;
/* What a shape of type art (ZP_PUNKT ... ZP_RECHTECK; ZP_TEXT with the content of the text
   shape text) with the fields w answers, draws and reads as, as the board's shapes do. */
ZP_API bool zp_werte_ist_enthalten(int32_t art, const zp_werte* w, const zp_form* text, int64_t x,
                                   int64_t y);
ZP_API void zp_werte_zeichnen(int32_t art, const zp_werte* w, const zp_form* text, zp_matrix* m);
ZP_API size_t zp_werte_text(int32_t art, const zp_werte* w, const zp_form* text, char* puffer,
                            size_t groesse);
/* The fields of a shape of the board's own types as values; false for a shape of the caller's
   own. */
ZP_API bool zp_form_werte(const zp_form* f, zp_werte* aus);
/* The line from (x, y) to the end point (x2, y2), exact for any two points, as values. */
ZP_API void zp_linie_bis_werte(int64_t x, int64_t y, int64_t x2, int64_t y2, zp_werte* aus);

/* One block for an object of the caller's own that holds a shape's fields (its face) and the
   board's shape that draws from them, so that one allocation makes both: room of groesse bytes
   for the object, aligned for any standard type; art ZP_TEXT leaves room for a text's content
   too, any other art none. NULL when memory runs out. The block is the board's memory: freed
   with zp_block_frei(raum) when the object is gone, and, after zp_feldform_neu, when the board's
   shape is gone too. */
ZP_API void* zp_block_neu(int32_t art, size_t groesse);
ZP_API void zp_block_frei(void* raum);
/* The board's shape of type art (ZP_PUNKT ... ZP_TEXT) in the block of raum whose fields are
   those the object in raum holds: X and Y at xy, the radius or Breite and Hoehe at ab (NULL for
   a point or a text), a line's long form at lang (NULL for other types); a text's content is
   text (made with zp_text_neu), which the shape then owns. The board reads and writes the fields
   there whenever it draws, tests or moves the shape, so they must not move; an object taken
   over ends with the block, without its destructor. With behalten the object keeps its hold on
   the block (zp_block_frei), else the shape takes it over: when a surface frees the shape, the
   block goes with it. Freed with zp_form_frei, or handed to a surface like any shape (as
   zp_flaeche_hinzu(fl, f, NULL, NULL)). NULL, and nothing taken, when the block has a shape
   already, a field lies outside the object's first 255 bytes or a text's block has no room for
   its content. */
ZP_API zp_form* zp_feldform_neu(void* raum, int32_t art, int64_t* xy, int64_t* ab,
                                zp_langform* lang, zp_form* text, bool behalten);

/* A shape of the caller's own: the board calls these with the object given to zp_gastform_neu.
   Each answers ZP_OK, or ZP_AUSNAHME after zp_ausnahme_setzen. */
typedef struct zp_geo_funktionen {
    zp_status (*get_x)(void* objekt, int64_t* x);
    zp_status (*get_y)(void* objekt, int64_t* y);
    zp_status (*ist_enthalten)(void* objekt, int64_t x, int64_t y, bool* ja);
    zp_status (*set_x)(void* objekt, int64_t x);
    zp_status (*set_y)(void* objekt, int64_t y);
    zp_status (*verschieben)(void* objekt, int64_t x, int64_t y);
    zp_status (*zeichnen)(void* objekt, zp_matrix* m);
} zp_geo_funktionen;
/* The board's stand-in for the object; funktionen must outlive it. The object stays the
   caller's. */
ZP_API zp_form* zp_gastform_neu(const zp_geo_funktionen* funktionen, void* objekt);

/* A draggable entry's receiver: frage is asked with welche, the shape's anchor (x, y) and the
   entry's name, and answers in antwort whether the board may go on. */
#define ZP_ANGEKLICKT 0
#define ZP_LOSGELASSEN 1
#define ZP_VERSCHOBEN 2
typedef struct zp_empfaenger_funktionen {
    zp_status (*frage)(void* empfaenger, int32_t welche, const char* name, size_t laenge, int64_t x,
                       int64_t y, bool* antwort);
} zp_empfaenger_funktionen;

/* A key listener: told the name of every key press (a held key's repeat is no press); see
   zp_tasten_funktionen for one that is told the releases too. */
typedef struct zp_hoerer_funktionen {
    zp_status (*taste)(void* hoerer, const char* name, size_t laenge);
} zp_hoerer_funktionen;

/* A key listener told presses and releases: gedrueckt once for every press (a held key's repeat
   is no press), losgelassen once for the release of a key whose press it was told. */
typedef struct zp_tasten_funktionen {
    zp_status (*gedrueckt)(void* hoerer, const char* name, size_t laenge);
    zp_status (*losgelassen)(void* hoerer, const char* name, size_t laenge);
} zp_tasten_funktionen;

/* What a caller hands over with a shape, an entry or a listener and the board keeps as long as
   the surface: begleiter, freed with frei(begleiter) when the surface goes (frei may be NULL). */
typedef void (*zp_frei)(void* begleiter);

/* Surfaces: a window-free one of its own (freed with zp_flaeche_frei), or a board's. */
ZP_API zp_flaeche* zp_flaeche_neu(void);
ZP_API void zp_flaeche_frei(zp_flaeche* fl);

/* Draws the shape into the current matrix and keeps it; the surface takes f and begleiter over,
   also when the call fails. */
ZP_API zp_status zp_flaeche_hinzu(zp_flaeche* fl, zp_form* f, void* begleiter, zp_frei frei);
ZP_API zp_status zp_flaeche_neuer_punkt(zp_flaeche* fl, int64_t x, int64_t y);
ZP_API zp_status zp_flaeche_neuer_kreis(zp_flaeche* fl, int64_t x, int64_t y, int64_t r);
/* The line from (x, y) to the end point (x2, y2). */
ZP_API zp_status zp_flaeche_neue_linie(zp_flaeche* fl, int64_t x, int64_t y, int64_t x2,
                                       int64_t y2);
ZP_API zp_status zp_flaeche_neues_rechteck(zp_flaeche* fl, int64_t x, int64_t y, int64_t b,
                                           int64_t h);
/* Sets the anchor of f to (x, y), or moves it by (x, y), when f is on the surface: a shape kept
   by zp_flaeche_hinzu or the shape of a draggable entry, of the board's own types or the
   caller's (then as made by zp_gastform_neu). The window then shows it where it is now; for the
   board's own types only the cells that changed are redrawn. Callable from any thread. Called
   from a shape's own code while the surface runs it, the move is done once the surface's
   operation is over. *auf_brett (may be NULL) says whether f is on the surface; when it is not
   (NULL, a shape of another surface or of none), nothing is done. */
ZP_API zp_status zp_flaeche_versetzen(zp_flaeche* fl, zp_form* f, int64_t x, int64_t y,
                                      bool* auf_brett);
ZP_API zp_status zp_flaeche_verschieben(zp_flaeche* fl, zp_form* f, int64_t x, int64_t y,
                                        bool* auf_brett);
/* Takes f off the surface: a shape kept by zp_flaeche_hinzu, or the draggable entry whose shape
   f is. The surface frees it and what was handed over with it (begleiter, with its frei), and
   the window shows the board without it; f is invalid from then on. An entry that the board is
   asking in a pointer event lives until that event is done and is asked nothing more. Any
   thread; from a shape's own code while the surface runs it, done once the surface's operation
   is over. *auf_brett (may be NULL) says whether f was on the surface. */
ZP_API zp_status zp_flaeche_entfernen(zp_flaeche* fl, zp_form* f, bool* auf_brett);
/* Takes every shape and draggable entry off, as zp_flaeche_entfernen each, the surface's own
   shapes too; the matrix is blank. The key listeners stay. */
ZP_API zp_status zp_flaeche_leeren(zp_flaeche* fl);
/* Shows every shape where it is now, after the caller changed shapes' fields directly: the
   picture of zp_flaeche_neu_zeichnen; only the cells that changed are redrawn while every shape
   on the surface is of the board's own types. ZP_LOGIKFEHLER from a shape's own code while the
   surface runs it. */
ZP_API zp_status zp_flaeche_nachziehen(zp_flaeche* fl);
ZP_API zp_status zp_flaeche_alle_zeichnen(zp_flaeche* fl);
ZP_API zp_status zp_flaeche_neu_zeichnen(zp_flaeche* fl);
ZP_API zp_status zp_flaeche_repaint(zp_flaeche* fl);
/* Colour of raster pixel (xx, yy) at the current zoom: 0 black, 65535 white; black without a
   surface. */
ZP_API uint16_t zp_flaeche_farbe(const zp_flaeche* fl, int xx, int yy, int w, int h);
ZP_API float zp_flaeche_zoom(const zp_flaeche* fl);

/* Registers a draggable entry: shape f (may be NULL), its name, its receiver (funktionen may be
   NULL). An entry without shape or receiver is kept but takes no part. Takes f and begleiter
   over, also when the call fails. */
ZP_API zp_status zp_flaeche_verschiebbares(zp_flaeche* fl, zp_form* f, const char* name,
                                           size_t laenge,
                                           const zp_empfaenger_funktionen* funktionen,
                                           void* empfaenger, void* begleiter, zp_frei frei);
ZP_API zp_status zp_flaeche_tastenhoerer(zp_flaeche* fl, const zp_hoerer_funktionen* funktionen,
                                         void* hoerer, void* begleiter, zp_frei frei);

/* The same with releases: funktionen->losgelassen may be NULL. */
ZP_API zp_status zp_flaeche_tastenhoerer_voll(zp_flaeche* fl,
                                              const zp_tasten_funktionen* funktionen, void* hoerer,
                                              void* begleiter, zp_frei frei);
/* Whether the key of that name (UTF-8, as the listeners get it: "Left", "Space", "A") is held
   now: from its press anywhere in the window to its release, whichever part has the focus.
   Any thread. */
ZP_API bool zp_flaeche_ist_gedrueckt(const zp_flaeche* fl, const char* name, size_t laenge);

/* The pointer: the board cell under it at the current zoom (the last place the window saw it),
   whether it is over the board (over the window's board and on a cell from (0, 0) to
   (399, 499)), and the buttons held. Any thread, also between the pointer's events. */
typedef struct zp_maus {
    int64_t x;
    int64_t y;
    bool auf_brett;
    bool links;
    bool rechts;
    bool mitte;
} zp_maus;
ZP_API void zp_flaeche_maus(const zp_flaeche* fl, zp_maus* aus);

/* A click listener: told, on the window's thread, every press of a button on the board with
   its cell, also where no shape is, before the board's own handling of the press. Answers ZP_OK,
   or ZP_AUSNAHME after zp_ausnahme_setzen. */
#define ZP_MAUS_LINKS 0
#define ZP_MAUS_RECHTS 1
#define ZP_MAUS_MITTE 2
typedef zp_status (*zp_klick)(void* hoerer, int64_t x, int64_t y, int32_t taste);
/* Adds one; takes begleiter over, also when the call fails. */
ZP_API zp_status zp_flaeche_bei_klick(zp_flaeche* fl, zp_klick klick, void* hoerer, void* begleiter,
                                      zp_frei frei);

/* A copy of the current matrix; NULL when memory runs out. */
ZP_API zp_matrix* zp_flaeche_matrix(const zp_flaeche* fl);

/* The lists, as the begleiter handed over with each: copies at most platz of them into aus and
   answers how many there are. For a shape made with zp_feldform_neu it is the object in its
   block. For a shape the surface made itself, ansicht(f) is asked once for a begleiter to hand
   out (freed with frei); ansicht may answer NULL when it cannot make one. */
typedef void* (*zp_ansicht)(zp_form* f);
ZP_API size_t zp_flaeche_objekte(zp_flaeche* fl, void** aus, size_t platz, zp_ansicht ansicht,
                                 zp_frei frei);
ZP_API size_t zp_flaeche_klickbar(zp_flaeche* fl, void** aus, size_t platz);
ZP_API size_t zp_flaeche_tasteninteressiert(zp_flaeche* fl, void** aus, size_t platz);

/* Drag state, as the pointer handlers left it: the dragged entry's begleiter (or NULL), whether a
   drag is on, the offset and the last accepted drag position. */
ZP_API void* zp_flaeche_selektiert(const zp_flaeche* fl);
ZP_API bool zp_flaeche_dragging(const zp_flaeche* fl);
ZP_API int64_t zp_flaeche_drag_x(const zp_flaeche* fl);
ZP_API int64_t zp_flaeche_drag_y(const zp_flaeche* fl);
ZP_API bool zp_flaeche_drag_ev(const zp_flaeche* fl, float* x, float* y);

/* Boards: a window-free one (freed with zp_pult_frei), or the process's board with its window. */
ZP_API zp_pult* zp_pult_ohne_fenster(void);
ZP_API void zp_pult_frei(zp_pult* p);
ZP_API zp_flaeche* zp_pult_flaeche(zp_pult* p);
ZP_API float zp_pult_zoom(const zp_pult* p);
/* The board's drawing operations, on its surface. */
ZP_API zp_status zp_pult_neuer_punkt(zp_pult* p, int64_t x, int64_t y);
ZP_API zp_status zp_pult_neuer_kreis(zp_pult* p, int64_t x, int64_t y, int64_t r);
ZP_API zp_status zp_pult_neue_linie(zp_pult* p, int64_t x, int64_t y, int64_t x2, int64_t y2);
ZP_API zp_status zp_pult_neues_rechteck(zp_pult* p, int64_t x, int64_t y, int64_t b, int64_t h);

/* The window (ZP_FENSTER) and its labels as the toolkit's widgets, NULL while there is no
   window; for a caller that links the same toolkit. */
#define ZP_FENSTER 0
#define ZP_LABEL_TIME 1
#define ZP_LABEL_TEXT 2
ZP_API void* zp_pult_widget(const zp_pult* p, int32_t welches);

/* Runs auftrag(kontext) on the window's thread and waits for it; *gelaufen says whether it ran
   (not without a window, nor when the window closed first). */
ZP_API zp_status zp_pult_im_fenster(zp_pult* p, void (*auftrag)(void* kontext), void* kontext,
                                    bool* gelaufen);

/* A function for every frame: the window calls bild(kontext, sekunden) on its thread once per
   frame, at the display's rate (60 a second where the platform tells none), with the seconds
   since the frame before (since it was added, for its first frame), and then shows every shape
   where it is. Answers ZP_OK, or ZP_AUSNAHME after zp_ausnahme_setzen, which closes the window
   and ends the process with status 1. Adds one; takes begleiter over, also when the call fails.
   Any thread; without a window it never runs. */
typedef zp_status (*zp_bild)(void* kontext, double sekunden);
ZP_API zp_status zp_pult_jedes_bild(zp_pult* p, zp_bild bild, void* kontext, void* begleiter,
                                    zp_frei frei);

/* Starts the process's board: opens the window, calls angelegt(kontext, board) on this thread
   once the board exists (may be NULL), runs lauf(kontext, board) on a worker thread beside the
   window and the event loop here until the window closes. Answers the board, which stays until
   the process ends. What lauf reports with ZP_AUSNAHME closes the window and ends the process
   with status 1, as an exception of the caller's receivers and listeners does. Not in the
   window-free library. */
ZP_API zp_pult* zp_pult_starten(zp_status (*angelegt)(void* kontext, zp_pult* p),
                                zp_status (*lauf)(void* kontext, zp_pult* p), void* kontext);

#ifdef __cplusplus
}
#endif

#endif
