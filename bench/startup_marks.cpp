// A library preloaded into a desktop program (LD_PRELOAD) that writes a
// timestamped line for each step of its start-up that passes through the
// X and font libraries: the display connection, the input method, the
// font configuration, the window's creation and mapping, the first pixels
// and text sent, and each flush of requests to the server. The program
// itself is unchanged, so the game and a bare toolkit window are timed by
// the same marks. Used by bench/startup_timeline.sh.
//
// Environment: STARTUP_MARKS (file to append to), STARTUP_T0_NS (the
// wall-clock nanoseconds at which the program was started).
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

double g_t0Ms = 0;
FILE* g_out = nullptr;
std::atomic<bool> g_mapped{false};
std::atomic<int> g_puts{0};
std::atomic<int> g_texts{0};
std::atomic<int> g_fills{0};

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Each line also gives the CPU time the process has used and its page
// faults so far: on a virtual machine a first touch of a page can cost
// more than the work done in it.
void Mark(const char* what) {
    if (g_out == nullptr) return;
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const double cpuMs = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
                         (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    std::fprintf(g_out, "%8.2f ms  cpu %6.2f ms  faults %5ld  [thread %ld]  %s\n", NowMs() - g_t0Ms, cpuMs,
                 use.ru_minflt + use.ru_majflt, static_cast<long>(syscall(SYS_gettid)), what);
    std::fflush(g_out);
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Open() {
    const char* path = std::getenv("STARTUP_MARKS");
    const char* t0 = std::getenv("STARTUP_T0_NS");
    if (path == nullptr || t0 == nullptr) return;
    g_t0Ms = std::strtod(t0, nullptr) / 1e6;
    g_out = std::fopen(path, "a");
    Mark("shared libraries loaded; static constructors next");
}

}  // namespace

extern "C" {

Display* XOpenDisplay(const char* name) {
    Mark("XOpenDisplay: connecting to the display");
    Display* d = Next<Display* (*)(const char*)>("XOpenDisplay")(name);
    Mark("XOpenDisplay: connected");
    return d;
}

XIM XOpenIM(Display* d, XrmDatabase db, char* name, char* cls) {
    Mark("XOpenIM: input method and locale set-up");
    XIM im = Next<XIM (*)(Display*, XrmDatabase, char*, char*)>("XOpenIM")(d, db, name, cls);
    Mark("XOpenIM: done");
    return im;
}

FcBool FcInit() {
    Mark("FcInit: reading the font configuration");
    FcBool ok = Next<FcBool (*)()>("FcInit")();
    Mark("FcInit: done");
    return ok;
}

FcConfig* FcInitLoadConfigAndFonts() {
    Mark("FcInitLoadConfigAndFonts: reading the font configuration");
    FcConfig* c = Next<FcConfig* (*)()>("FcInitLoadConfigAndFonts")();
    Mark("FcInitLoadConfigAndFonts: done");
    return c;
}

Window XCreateWindow(Display* d, Window parent, int x, int y, unsigned w, unsigned h,
                     unsigned border, int depth, unsigned cls, Visual* visual,
                     unsigned long mask, XSetWindowAttributes* attrs) {
    Window win = Next<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, int,
                                 unsigned, Visual*, unsigned long, XSetWindowAttributes*)>(
        "XCreateWindow")(d, parent, x, y, w, h, border, depth, cls, visual, mask, attrs);
    Mark("XCreateWindow: window created");
    return win;
}

int XMapWindow(Display* d, Window w) {
    Mark("XMapWindow: map requested (queued)");
    g_mapped = true;
    return Next<int (*)(Display*, Window)>("XMapWindow")(d, w);
}

int XMapRaised(Display* d, Window w) {
    Mark("XMapRaised: map requested (queued)");
    g_mapped = true;
    return Next<int (*)(Display*, Window)>("XMapRaised")(d, w);
}

int XFlush(Display* d) {
    if (g_mapped) Mark("XFlush: requests sent");
    return Next<int (*)(Display*)>("XFlush")(d);
}

int XSync(Display* d, Bool discard) {
    if (g_mapped) Mark("XSync: requests sent, answers awaited");
    return Next<int (*)(Display*, Bool)>("XSync")(d, discard);
}

int XFillRectangle(Display* d, Drawable dr, GC gc, int x, int y, unsigned w, unsigned h) {
    if (g_mapped && g_fills++ == 0) Mark("XFillRectangle: first rectangle filled");
    return Next<int (*)(Display*, Drawable, GC, int, int, unsigned, unsigned)>("XFillRectangle")(
        d, dr, gc, x, y, w, h);
}

int XPutImage(Display* d, Drawable dr, GC gc, XImage* image, int sx, int sy, int dx, int dy,
              unsigned w, unsigned h) {
    if (g_puts++ == 0) Mark("XPutImage: first pixels put");
    return Next<int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned)>(
        "XPutImage")(d, dr, gc, image, sx, sy, dx, dy, w, h);
}

void XftDrawStringUtf8(XftDraw* draw, const XftColor* color, XftFont* font, int x, int y,
                       const FcChar8* text, int len) {
    if (g_texts++ == 0) Mark("XftDrawStringUtf8: first menu text drawn");
    Next<void (*)(XftDraw*, const XftColor*, XftFont*, int, int, const FcChar8*, int)>(
        "XftDrawStringUtf8")(draw, color, font, x, y, text, len);
}

void XftDrawString32(XftDraw* draw, const XftColor* color, XftFont* font, int x, int y,
                     const FcChar32* text, int len) {
    if (g_texts++ == 0) Mark("XftDrawString32: first menu text drawn");
    Next<void (*)(XftDraw*, const XftColor*, XftFont*, int, int, const FcChar32*, int)>(
        "XftDrawString32")(draw, color, font, x, y, text, len);
}

}  // extern "C"
