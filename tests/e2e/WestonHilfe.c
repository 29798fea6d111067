/* A weston module for the end-to-end tests under weston's headless backend, which takes no
 * input: it adds a seat with a pointer and a keyboard and answers commands written into a named
 * pipe, one a line.
 *
 *   fenster      writes one line per shell window into the report file:
 *                fenster X Y BREITE HOEHE PUFFERSKALA TITEL
 *                (position and size in logical units; times the buffer scale, the size of the
 *                buffer in device pixels), then a line "ende"
 *   schliessen   asks every shell window to close, as the close button of a desktop does
 *                (xdg_toplevel.close)
 *   zeiger X Y   moves the pointer to (X, Y) in the compositor's logical units, which may have
 *                fractions (a touchpad's, or a mouse's at a scale above 1)
 *   knopf links|rechts|mitte runter|hoch
 *                presses or releases a pointer button
 *   rad rad|finger|kontinuierlich|kippen senkrecht|waagrecht WERT RASTEN
 *                one scroll frame from that source on that axis: WERT in the compositor's
 *                units (positive: down or right; 0 ends a finger's scroll), RASTEN the
 *                wheel's whole notches in it, or "-" for none
 *   taste CODE runter|hoch
 *                presses or releases a key, CODE as the kernel numbers keys (30 is A); the
 *                client repeats a held key itself, as the compositor tells it
 *
 * weston --modules=/path/weston_hilfe.so, with WESTON_HILFE_ROHR naming the pipe and
 * WESTON_HILFE_BERICHT the report file. */
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

/* libweston exports these for its input backends; the header that declares them is not
 * installed. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec,
		      const char *seat_name);
void weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time,
			    double x, double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
		   enum wl_pointer_button_state state);
void notify_axis(struct weston_seat *seat, const struct timespec *time,
		 struct weston_pointer_axis_event *event);
void notify_axis_source(struct weston_seat *seat, uint32_t source);
void notify_pointer_frame(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
		enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

/* The kernel's numbers of the pointer buttons. */
enum { KNOPF_LINKS = 0x110, KNOPF_RECHTS = 0x111, KNOPF_MITTE = 0x112 };

struct hilfe {
	struct weston_compositor *compositor;
	struct weston_seat sitz;
	int rohr;
	char zeile[256];
	size_t laenge;
	const char *bericht;
};

static void
berichte_fenster(struct hilfe *h)
{
	char vorlaeufig[4096];
	snprintf(vorlaeufig, sizeof vorlaeufig, "%s.neu", h->bericht);
	FILE *datei = fopen(vorlaeufig, "w");
	if (!datei)
		return;
	struct weston_view *view;
	wl_list_for_each(view, &h->compositor->view_list, link) {
		struct weston_surface *surface = view->surface;
		if (!weston_surface_is_desktop_surface(surface))
			continue;
		struct weston_desktop_surface *desktop =
			weston_surface_get_desktop_surface(surface);
		const char *titel = weston_desktop_surface_get_title(desktop);
		fprintf(datei, "fenster %d %d %d %d %d %s\n",
			(int) view->geometry.x, (int) view->geometry.y,
			surface->width, surface->height,
			surface->buffer_viewport.buffer.scale, titel ? titel : "");
	}
	fprintf(datei, "ende\n");
	fclose(datei);
	/* The report appears whole or not at all. */
	rename(vorlaeufig, h->bericht);
}

static void
schliesse_fenster(struct hilfe *h)
{
	struct weston_view *view;
	wl_list_for_each(view, &h->compositor->view_list, link) {
		if (weston_surface_is_desktop_surface(view->surface))
			weston_desktop_surface_close(
				weston_surface_get_desktop_surface(view->surface));
	}
}

struct eintrag {
	const char *name;
	int wert;
};

static const struct eintrag knoepfe[] = {
	{ "links", KNOPF_LINKS }, { "rechts", KNOPF_RECHTS }, { "mitte", KNOPF_MITTE }, { NULL, 0 }
};
static const struct eintrag quellen[] = {
	{ "rad", WL_POINTER_AXIS_SOURCE_WHEEL },
	{ "finger", WL_POINTER_AXIS_SOURCE_FINGER },
	{ "kontinuierlich", WL_POINTER_AXIS_SOURCE_CONTINUOUS },
	{ "kippen", WL_POINTER_AXIS_SOURCE_WHEEL_TILT },
	{ NULL, 0 }
};
static const struct eintrag achsen[] = {
	{ "senkrecht", WL_POINTER_AXIS_VERTICAL_SCROLL },
	{ "waagrecht", WL_POINTER_AXIS_HORIZONTAL_SCROLL },
	{ NULL, 0 }
};
static const struct eintrag zustaende[] = { { "runter", 1 }, { "hoch", 0 }, { NULL, 0 } };

/* The value of the name in the list, or -1 for a name it does not have. */
static int
nachschlagen(const struct eintrag *liste, const char *name)
{
	for (; liste->name; liste++) {
		if (strcmp(liste->name, name) == 0)
			return liste->wert;
	}
	return -1;
}

/* Returns 0 when the line was a known command with valid arguments. */
static int
befehl(struct hilfe *h, const char *zeile)
{
	struct timespec jetzt;
	char wort[32], name[32], noch[32], rasten[32];
	double x, y;
	int gedrueckt, ende;
	unsigned code;

	weston_compositor_get_time(&jetzt);
	if (strcmp(zeile, "fenster") == 0) {
		berichte_fenster(h);
		return 0;
	}
	if (strcmp(zeile, "schliessen") == 0) {
		schliesse_fenster(h);
		return 0;
	}
	ende = 0;
	if (sscanf(zeile, "zeiger %lf %lf%n", &x, &y, &ende) == 2 && zeile[ende] == '\0') {
		if (!isfinite(x) || !isfinite(y))
			return -1;
		notify_motion_absolute(&h->sitz, &jetzt, x, y);
		notify_pointer_frame(&h->sitz);
		return 0;
	}
	ende = 0;
	if (sscanf(zeile, "knopf %31s %31s%n", name, wort, &ende) == 2 && zeile[ende] == '\0') {
		int k = nachschlagen(knoepfe, name);
		gedrueckt = nachschlagen(zustaende, wort);
		if (k < 0 || gedrueckt < 0)
			return -1;
		notify_button(&h->sitz, &jetzt, k,
			      gedrueckt ? WL_POINTER_BUTTON_STATE_PRESSED :
					  WL_POINTER_BUTTON_STATE_RELEASED);
		notify_pointer_frame(&h->sitz);
		return 0;
	}
	ende = 0;
	if (sscanf(zeile, "rad %31s %31s %lf %31s%n", name, noch, &x, rasten, &ende) == 4 &&
	    zeile[ende] == '\0') {
		int q = nachschlagen(quellen, name), a = nachschlagen(achsen, noch);
		struct weston_pointer_axis_event ereignis = { 0 };
		char *rest;
		if (q < 0 || a < 0 || !isfinite(x))
			return -1;
		ereignis.axis = a;
		ereignis.value = x;
		if (strcmp(rasten, "-") != 0) {
			long r = strtol(rasten, &rest, 10);
			if (*rest != '\0' || r == 0 || r < -1000 || r > 1000)
				return -1;
			ereignis.has_discrete = true;
			ereignis.discrete = (int32_t) r;
		}
		notify_axis_source(&h->sitz, q);
		notify_axis(&h->sitz, &jetzt, &ereignis);
		notify_pointer_frame(&h->sitz);
		return 0;
	}
	ende = 0;
	if (sscanf(zeile, "taste %u %31s%n", &code, wort, &ende) == 2 && zeile[ende] == '\0') {
		gedrueckt = nachschlagen(zustaende, wort);
		if (code > 767 || gedrueckt < 0)
			return -1;
		notify_key(&h->sitz, &jetzt, code,
			   gedrueckt ? WL_KEYBOARD_KEY_STATE_PRESSED :
				       WL_KEYBOARD_KEY_STATE_RELEASED,
			   STATE_UPDATE_AUTOMATIC);
		return 0;
	}
	return -1;
}

static int
lies_rohr(int fd, uint32_t mask, void *daten)
{
	struct hilfe *h = daten;
	char puffer[256];
	ssize_t n;
	(void) mask;
	while ((n = read(fd, puffer, sizeof puffer)) > 0) {
		for (ssize_t i = 0; i < n; i++) {
			if (puffer[i] == '\n') {
				h->zeile[h->laenge] = '\0';
				if (befehl(h, h->zeile) != 0)
					weston_log("weston_hilfe: unknown command \"%s\"\n",
						   h->zeile);
				h->laenge = 0;
			} else if (h->laenge + 1 < sizeof h->zeile) {
				h->zeile[h->laenge++] = puffer[i];
			}
		}
	}
	return 0;
}

WL_EXPORT int
wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
	(void) argc;
	(void) argv;
	const char *rohr = getenv("WESTON_HILFE_ROHR");
	const char *bericht = getenv("WESTON_HILFE_BERICHT");
	if (!rohr || !bericht) {
		weston_log("weston_hilfe: WESTON_HILFE_ROHR and WESTON_HILFE_BERICHT must be set\n");
		return -1;
	}
	struct hilfe *h = calloc(1, sizeof *h);
	if (!h)
		return -1;
	h->compositor = compositor;
	h->bericht = bericht;
	/* The headless backend has no seat of its own. The keyboard takes the compositor's
	 * keymap. */
	weston_seat_init(&h->sitz, compositor, "weston_hilfe");
	weston_seat_init_pointer(&h->sitz);
	if (weston_seat_init_keyboard(&h->sitz, NULL) < 0) {
		/* The seat is the compositor's now; weston ends when a module fails. */
		weston_log("weston_hilfe: no keyboard\n");
		return -1;
	}
	/* Opened for writing as well, so that the pipe never reports an end when a writer
	 * closes it. */
	h->rohr = open(rohr, O_RDWR | O_NONBLOCK | O_CLOEXEC);
	if (h->rohr < 0) {
		weston_log("weston_hilfe: cannot open %s: %s\n", rohr, strerror(errno));
		free(h);
		return -1;
	}
	struct wl_event_loop *schleife = wl_display_get_event_loop(compositor->wl_display);
	wl_event_loop_add_fd(schleife, h->rohr, WL_EVENT_READABLE, lies_rohr, h);
	weston_log("weston_hilfe: listening on %s\n", rohr);
	return 0;
}
