/* A weston module for the end-to-end tests under weston's headless backend, which takes no
 * input: it answers commands written into a named pipe.
 *
 *   fenster      writes one line per shell window into the report file:
 *                fenster X Y BREITE HOEHE PUFFERSKALA TITEL
 *                (position and size in logical units; times the buffer scale, the size of the
 *                buffer in device pixels), then a line "ende"
 *   schliessen   asks every shell window to close, as the close button of a desktop does
 *                (xdg_toplevel.close)
 *
 * weston --modules=/path/weston_hilfe.so, with WESTON_HILFE_ROHR naming the pipe and
 * WESTON_HILFE_BERICHT the report file. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

struct hilfe {
	struct weston_compositor *compositor;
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

static void
befehl(struct hilfe *h, const char *zeile)
{
	if (strcmp(zeile, "fenster") == 0)
		berichte_fenster(h);
	else if (strcmp(zeile, "schliessen") == 0)
		schliesse_fenster(h);
	else
		weston_log("weston_hilfe: unknown command \"%s\"\n", zeile);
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
				befehl(h, h->zeile);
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
