// Key press to pixels under X, as the person typing sees it: a key is pressed
// and let go through XTest, and the time is taken until the watched window's
// first damage (its first changed pixels) and its last damage (the time of the
// last before the window has been still for 20 ms).
//
//   key_latency WINDOW X,Y|- KEYSYMS COUNT
//
// WINDOW is a top-level window id; it is raised and given the keyboard, and
// the point X,Y within it is clicked first unless it is "-". KEYSYMS are typed
// in turn ("5,BackSpace"), COUNT keys in all, 40 to 60 ms apart so that each
// meets an idle program, as a person's keys do. Prints one line a key: the
// first and last damage in µs after the key was sent, or "miss" when nothing
// was drawn within a second.
#define _POSIX_C_SOURCE 200809L // clock_gettime and poll

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { MaxKeys = 8, QuietMs = 20, MissMs = 1000, SettleMs = 300 };

static long long NowUs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

// Waits up to timeoutMs for the next event; returns whether one came.
static int NextEvent(Display* display, int timeoutMs, XEvent* event) {
    if (!XPending(display)) {
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0 || !XPending(display)) {
            return 0;
        }
    }
    XNextEvent(display, event);
    return 1;
}

// Reads and drops every event for the next ms milliseconds.
static void DropEventsFor(Display* display, int ms) {
    const long long end = NowUs() + ms * 1000LL;
    XEvent event;
    for (long long now = NowUs(); now < end; now = NowUs()) {
        NextEvent(display, (int)((end - now + 999) / 1000), &event);
    }
}

static int IsDamage(const XEvent* event, int damageEvent) {
    return event->type == damageEvent + XDamageNotify;
}

// Drops the events already come, so that none is taken for the next key's.
static void DropQueuedEvents(Display* display) {
    XSync(display, False);
    XEvent event;
    while (XPending(display)) {
        XNextEvent(display, &event);
    }
}

// Sends one key (press and release) and prints when the window changed.
static void MeasureKey(Display* display, KeyCode key, int damageEvent) {
    DropQueuedEvents(display);
    const long long sent = NowUs();
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    long long first = 0;
    long long last = 0;
    XEvent event;
    while (NextEvent(display, first ? QuietMs : MissMs, &event)) {
        if (IsDamage(&event, damageEvent)) {
            last = NowUs();
            first = first ? first : last;
        }
    }
    if (first) {
        printf("%lld %lld\n", first - sent, last - sent);
    } else {
        printf("miss\n");
    }
    fflush(stdout);
}

// Raises the window, gives it the keyboard and clicks the point, if any, in
// it; then lets the repaints of all that pass.
static void PrepareWindow(Display* display, Window window, const char* point) {
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    int x = 0;
    int y = 0;
    if (sscanf(point, "%d,%d", &x, &y) == 2) {
        int rootX = 0;
        int rootY = 0;
        Window child = None;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                              &child);
        XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XFlush(display);
    DropEventsFor(display, SettleMs);
}

// Key codes of the comma-separated key names; returns their number.
static int ParseKeys(Display* display, char* names, KeyCode* keys) {
    int count = 0;
    for (char* name = strtok(names, ","); name && count < MaxKeys; name = strtok(NULL, ",")) {
        const KeySym sym = XStringToKeysym(name);
        keys[count] = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (!keys[count]) {
            fprintf(stderr, "key_latency: no key for \"%s\"\n", name);
            return 0;
        }
        ++count;
    }
    return count;
}

static int HasExtensions(Display* display, int* damageEvent) {
    int damageError = 0;
    int xtestEvent = 0;
    int xtestError = 0;
    int major = 0;
    int minor = 0;
    return XDamageQueryExtension(display, damageEvent, &damageError) &&
           XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor);
}

int main(int argc, char** argv) {
    const Window window = argc == 5 ? (Window)strtoul(argv[1], NULL, 0) : None;
    const int count = argc == 5 ? atoi(argv[4]) : 0;
    if (window == None || count <= 0) {
        fprintf(stderr, "usage: key_latency WINDOW X,Y|- KEYSYMS COUNT\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int damageEvent = 0;
    if (!display || !HasExtensions(display, &damageEvent)) {
        fprintf(stderr, "key_latency: no X display with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    KeyCode keys[MaxKeys];
    const int keyCount = ParseKeys(display, argv[3], keys);
    if (!keyCount) {
        return 2;
    }
    // Damage reported rectangle by rectangle: no event is merged into an
    // earlier one, so the last damage is seen when it happens.
    XDamageCreate(display, window, XDamageReportRawRectangles);
    PrepareWindow(display, window, argv[2]);
    srand(1); // the same pauses in every round
    for (int i = 0; i < count; ++i) {
        DropEventsFor(display, 40 + rand() % 21);
        MeasureKey(display, keys[i % keyCount], damageEvent);
    }
    XCloseDisplay(display);
    return 0;
}
