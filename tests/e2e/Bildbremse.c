/* Loaded into the program under test with LD_PRELOAD: delays the destruction of every frame
 * callback (wl_callback) that a thread other than the main one destroys, by BILDBREMSE_MS
 * milliseconds (default 30). Qt's Wayland plugin finishes frames on a thread of its own; the
 * delay holds a frame half-finished there while the main thread takes the window down, which
 * is the moment at which the two must not both release the callback. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client-core.h>

void wl_proxy_destroy(struct wl_proxy* proxy) {
    static void (*echt)(struct wl_proxy*);
    if (echt == NULL) *(void**)&echt = dlsym(RTLD_NEXT, "wl_proxy_destroy");
    const char* klasse = wl_proxy_get_class(proxy);
    if (klasse != NULL && strcmp(klasse, "wl_callback") == 0 && syscall(SYS_gettid) != getpid()) {
        const char* wert = getenv("BILDBREMSE_MS");
        const long ms = wert != NULL ? atol(wert) : 30;
        const struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&pause, NULL);
    }
    echt(proxy);
}
