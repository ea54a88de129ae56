// Starts a program on the X display and measures two things: the time from
// its start to the first time its window's client area shows an expected
// picture, and its resident memory a moment later. The probe sleeps on the
// server's news throughout: of top-level windows until the program's window
// is mapped, then of drawing into that window (the DAMAGE extension), and
// reads the window back only after something was drawn, so it takes no
// core and no server time from the start it measures. Prints one line of
// figures; any failure is one line on stderr and exit status 1. Used by
// bench/startup.sh.
//
// Usage: first_frame --name TITLE --menu H --client WxH (--bmp FILE | --colour RRGGBB)
//                    [--menu-hash X] [--border B] [--settle-ms MS] [--timeout-ms MS]
//                    -- PROGRAM [ARGS...]
//   --menu-hash: the frame counts only once the rows above the client
//   hash to X too (as menu_hash prints it), so that a client shown before
//   its menu bar is not taken for the first frame.
//   --border: a frame of B pixels around the client at the sides and the
//   bottom, as Wine draws it (the menu height then counts from the top of
//   the window, caption included); 0 by default.
// Output: frame_ms=F map_ms=M rss_kib=K menu_hash=X looks=N
//   frame_ms  milliseconds from just before the fork to the news of the
//             drawing that completed the frame
//   map_ms    the same to the news that the window was mapped
//   rss_kib   VmRSS of the program settle-ms after that
//   menu_hash a hash of the pixels above the client area at that moment
//   looks     how often the mapped window was read back, once per news of
//             drawing (bottom row first, all of it only when that row was
//             right)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/bmp24.h"

namespace {

pid_t g_child = 0;

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void SleepUs(long us) {
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    nanosleep(&ts, nullptr);
}

void StopChild() {
    if (g_child <= 0) return;
    kill(g_child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(g_child, nullptr, WNOHANG) == g_child) {
            g_child = 0;
            return;
        }
        SleepUs(10000);
    }
    kill(g_child, SIGKILL);
    waitpid(g_child, nullptr, 0);
    g_child = 0;
}

[[noreturn]] void Fail(const std::string& message) {
    StopChild();
    std::fprintf(stderr, "first_frame: %s\n", message.c_str());
    std::exit(1);
}

// The expected client area, as 0x00RRGGBB words, row by row from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

// An uncompressed 24-bit BMP (bench/bmp24.h).
Picture LoadBmp(const char* path) {
    bench::Bmp24 bmp;
    std::string error;
    if (!bench::ReadBmp24(path, &bmp, &error)) Fail(error);
    return Picture{bmp.width, bmp.height, std::move(bmp.pixels)};
}

Picture Flat(int w, int h, uint32_t rgb) {
    return Picture{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, rgb)};
}

struct Options {
    std::string name;
    int menu = -1, clientW = 0, clientH = 0, border = 0;
    const char* bmp = nullptr;
    long colour = -1;
    long menuHash = -1;
    long settleMs = 300, timeoutMs = 10000;
    char** program = nullptr;
};

long Number(const char* text, const char* what) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0) Fail(std::string("bad ") + what + ": " + text);
    return v;
}

Options Parse(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) Fail("missing value after " + opt);
        const char* v = argv[i + 1];
        if (opt == "--name") o.name = v;
        else if (opt == "--menu") o.menu = static_cast<int>(Number(v, "menu height"));
        else if (opt == "--border") o.border = static_cast<int>(Number(v, "border"));
        else if (opt == "--client") {
            if (std::sscanf(v, "%dx%d", &o.clientW, &o.clientH) != 2 || o.clientW <= 0 || o.clientH <= 0)
                Fail(std::string("bad client size: ") + v);
        } else if (opt == "--bmp") o.bmp = v;
        else if (opt == "--colour") {
            char* end = nullptr;
            o.colour = std::strtol(v, &end, 16);
            if (std::strlen(v) != 6 || *end != '\0') Fail(std::string("bad colour: ") + v);
        } else if (opt == "--menu-hash") {
            char* end = nullptr;
            o.menuHash = std::strtol(v, &end, 16);
            if (std::strlen(v) != 8 || *end != '\0') Fail(std::string("bad menu hash: ") + v);
        } else if (opt == "--settle-ms") o.settleMs = Number(v, "settle time");
        else if (opt == "--timeout-ms") o.timeoutMs = Number(v, "timeout");
        else Fail("unknown option " + opt);
    }
    if (i + 1 >= argc) Fail("no program given (after --)");
    if (o.name.empty() || o.menu < 0 || o.clientW == 0 || (o.bmp == nullptr) == (o.colour < 0))
        Fail("need --name, --menu, --client and one of --bmp or --colour");
    o.program = argv + i + 1;
    return o;
}

// Starts the program with its stdout sent to our stderr, so that our
// stdout carries only the figures. Fails when it cannot be executed.
pid_t Launch(char** program) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) Fail("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        dup2(2, 1);
        execv(program[0], program);
        const int err = errno;
        (void)!write(report[1], &err, sizeof err);
        _exit(127);
    }
    close(report[1]);
    int err = 0;
    const bool failed = read(report[0], &err, sizeof err) == sizeof err;
    close(report[0]);
    if (failed) {
        waitpid(pid, nullptr, 0);
        Fail(std::string("cannot run ") + program[0] + ": " + std::strerror(err));
    }
    return pid;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The top-level window whose WM_NAME is exactly name (there is no window
// manager, so top-level windows are the root's children), or 0.
Window FindWindow(Display* d, const std::string& name) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(d, children[i], &title) && title != nullptr) {
            if (name == title) found = children[i];
            XFree(title);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The probe sleeps on the server's news instead of asking it every so often:
// a probe that keeps a core and the server busy while the program starts
// slows the start it measures. Returns after news or timeoutMs; true when
// the news included drawing into the watched window.
bool AwaitNews(Display* d, int damageEvent, int timeoutMs) {
    if (XPending(d) == 0) {
        pollfd server{ConnectionNumber(d), POLLIN, 0};
        poll(&server, 1, timeoutMs);
    }
    bool drawn = false;
    while (XPending(d) > 0) {
        XEvent news;
        XNextEvent(d, &news);
        drawn = drawn || news.type == damageEvent + XDamageNotify;
    }
    return drawn;
}

// Rows [top, top + rows) of the window, checked to be 24-bit true colour in
// 32-bit words; null while the window cannot be read.
XImage* Grab(Display* d, Window win, int left, int width, int top, int rows) {
    XImage* img = XGetImage(d, win, left, top, width, rows, AllPlanes, ZPixmap);
    if (img != nullptr && (img->bits_per_pixel != 32 || img->red_mask != 0xff0000 ||
                           img->green_mask != 0xff00 || img->blue_mask != 0xff ||
                           img->byte_order != LSBFirst))
        Fail("the screen is not 24-bit true colour");
    return img;
}

uint32_t PixelAt(const XImage* img, int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, img->data + static_cast<size_t>(y) * img->bytes_per_line + x * 4, 4);
    return p & 0xffffff;
}

// Pixels of rows [from, want.h) of the expected picture that differ from the
// image's rows starting at `top`.
long Differing(const XImage* img, int top, const Picture& want, int from = 0) {
    long n = 0;
    for (int y = from; y < want.h; ++y)
        for (int x = 0; x < want.w; ++x)
            n += PixelAt(img, x, top + y - from) != want.pixels[static_cast<size_t>(y) * want.w + x];
    return n;
}

uint32_t HashRows(const XImage* img, int rows) {
    uint32_t h = 2166136261u;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < img->width; ++x) h = (h ^ PixelAt(img, x, y)) * 16777619u;
    return h;
}

long ResidentKib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    Fail("no VmRSS for the program (did it exit?)");
}

void FailIfExited(const char* when) {
    int status = 0;
    if (waitpid(g_child, &status, WNOHANG) != g_child) return;
    g_child = 0;
    const std::string how = WIFEXITED(status) ? "with status " + std::to_string(WEXITSTATUS(status))
                                              : "on signal " + std::to_string(WTERMSIG(status));
    Fail(std::string("the program exited ") + how + " " + when);
}

// One look at the mapped window: the bottom row of the client first (cheap),
// the whole window only when that row is right. Fills in the differing
// pixels and the menu bar's hash after a whole look.
bool ClientMatches(Display* d, Window win, const Picture& want, int menu, int border, long& differing,
                   uint32_t& menuHash) {
    const int winW = want.w, winH = want.h + menu;
    XImage* bottom = Grab(d, win, border, winW, winH - 1, 1);
    const bool bottomRight = bottom != nullptr && Differing(bottom, 0, want, want.h - 1) == 0;
    if (bottom != nullptr) XDestroyImage(bottom);
    if (!bottomRight) return false;
    XImage* img = Grab(d, win, border, winW, 0, winH);
    if (img == nullptr) return false;
    differing = Differing(img, menu, want);
    menuHash = HashRows(img, menu);
    XDestroyImage(img);
    return differing == 0;
}

struct Frame {
    double ms = 0, mapMs = 0;
    long looks = 0;
    uint32_t menuHash = 0;
};

// Whether the window is on show, failing when it has the wrong size.
bool Viewable(Display* d, Window win, const Options& o, const Picture& want) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, win, &a) || a.map_state != IsViewable) return false;
    const int winW = want.w + 2 * o.border, winH = want.h + o.menu + o.border;
    if (a.width != winW || a.height != winH)
        Fail("the window is " + std::to_string(a.width) + "x" + std::to_string(a.height) + ", not " +
             std::to_string(winW) + "x" + std::to_string(winH));
    return true;
}

// Waits until the program's window shows `want`, looking at it once when it
// is mapped and then after each news of drawing into it; times are from
// `start`. Fails when the program exits or the time runs out.
Frame WaitForFrame(Display* d, int damageEvent, const Options& o, const Picture& want, double start) {
    Window win = 0;
    Damage damage = 0;
    bool mapped = false;
    long lastDiff = -1;
    Frame f;
    for (;;) {
        const bool drawn = AwaitNews(d, damageEvent, 10);
        const double now = NowMs() - start;
        FailIfExited("before its first frame");
        if (now > o.timeoutMs)
            Fail(win == 0 ? "no window named '" + o.name + "' appeared"
                 : lastDiff < 0  ? std::string("the client's bottom row never matched")
                 : lastDiff == 0 ? std::string("the client matched, but the menu bar never did")
                                 : "no frame matched in time (" + std::to_string(lastDiff) +
                                       " pixels differed at the last full look)");
        if (win == 0 && (win = FindWindow(d, o.name)) != 0)
            damage = XDamageCreate(d, win, XDamageReportNonEmpty);
        if (win == 0) continue;
        if (!mapped) {
            if (!(mapped = Viewable(d, win, o, want))) continue;
            f.mapMs = now;
        } else if (!drawn) {
            continue;
        }
        // Emptied before the look, so that drawing the look misses brings news.
        XDamageSubtract(d, damage, None, None);
        ++f.looks;
        if (ClientMatches(d, win, want, o.menu, o.border, lastDiff, f.menuHash) &&
            (o.menuHash < 0 || f.menuHash == static_cast<uint32_t>(o.menuHash))) {
            // The frame was complete when the news of its last drawing came.
            f.ms = now;
            XDamageDestroy(d, damage);
            return f;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    const Picture want = o.bmp ? LoadBmp(o.bmp)
                               : Flat(o.clientW, o.clientH, static_cast<uint32_t>(o.colour));
    if (want.w != o.clientW || want.h != o.clientH)
        Fail(std::string(o.bmp) + " is " + std::to_string(want.w) + "x" + std::to_string(want.h) +
             ", not the client size");
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) Fail("cannot open the X display (is DISPLAY set?)");
    XSetErrorHandler(IgnoreXError);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError))
        Fail("the X server has no DAMAGE extension");
    // A window of that name left by an earlier run must be gone first.
    for (int i = 0; FindWindow(d, o.name) != 0; ++i) {
        if (i == 200) Fail("a window named '" + o.name + "' is already on the display");
        SleepUs(10000);
    }

    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    const double start = NowMs();
    g_child = Launch(o.program);
    const Frame f = WaitForFrame(d, damageEvent, o, want, start);
    SleepUs(o.settleMs * 1000);
    FailIfExited("while settling");
    const long rss = ResidentKib(g_child);
    std::printf("frame_ms=%.2f map_ms=%.2f rss_kib=%ld menu_hash=%08x looks=%ld\n", f.ms, f.mapMs,
                rss, f.menuHash, f.looks);
    StopChild();
    XCloseDisplay(d);
    return 0;
}
