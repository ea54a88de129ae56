// Opens the X display for FLTK.
#include "platform/shells/fltk/fltk_display.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// A busy X server can turn a connection away for a moment (its queue of
// clients waiting to be accepted is full): such a display is tried again
// for a little while. One that is not named at all is not.
Display* OpenDisplayPatiently() {
    constexpr int kTries = 40;
    constexpr auto kPause = std::chrono::milliseconds(50);
    const char* name = std::getenv("DISPLAY");
    for (int i = 0;; ++i) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        if (name == nullptr || *name == '\0' || i + 1 == kTries) return nullptr;
        std::this_thread::sleep_for(kPause);
    }
}

// The atoms FLTK 1.3 asks for one at a time as it opens the display and
// shows a window: a round trip to the server each, about 1.5 ms in all
// (38 of them on Xvfb: 1.55-1.75 ms one by one, 0.33-0.37 ms in one
// request). The list copies FLTK 1.3's own, which is private to it, so it
// is built for that series alone; another version simply asks as before.
// Asked for in one go here, they wait in Xlib's atom cache instead. Should
// FLTK ask for others, those only cost their round trip as before.
#if FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3
constexpr const char* kToolkitAtoms[] = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter", "XdndTypeList",
    "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy", "XdndFinished",
    "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8", "text/plain", "TEXT",
    "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR", "_NET_WM_PID", "_NET_WM_NAME",
    "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA", "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME",
};

void PrefetchToolkitAtoms(Display* display) {
    constexpr int kCount = static_cast<int>(std::size(kToolkitAtoms));
    Atom atoms[kCount];
    // Xlib only reads the names; its prototype predates const.
    XInternAtoms(display, const_cast<char**>(kToolkitAtoms), kCount, False, atoms);
}
#else
void PrefetchToolkitAtoms(Display*) {}
#endif

// Xlib builds its resource database at the first XGetDefault, but keeps
// none when the user has no resources at all, and then reads the resource
// files again at every call: a dozen times while Xft opens the first font.
// An empty database kept in its place gives the same answers at once:
// Xft's 15 questions took 0.24-0.31 ms without it and 0.005 ms with it, and
// the start opened ~/.Xdefaults* 30 times instead of 2. A user who has
// resources keeps Xlib's own database (the real-X test "resources").
//
// Without a true-colour visual (an 8-bit screen) FLTK keeps the screen's
// colour map, where Xft's drawing through the RENDER extension paints the
// toolkit's text as black bars; its drawing through the core protocol gets
// it right, and is asked for here, over what the user's resources say.
void KeepResourceDatabase(Display* display, bool trueColour) {
    XGetDefault(display, "lumarow", "none");  // any name: this builds the database
    const XrmDatabase built = XrmGetDatabase(display);
    XrmDatabase database = built;
    if (!trueColour) XrmMergeDatabases(XrmGetStringDatabase("Xft.render: False"), &database);
    if (database == nullptr) database = XrmGetStringDatabase("");
    // Setting a database destroys the one Xlib built itself, even if it is
    // the same: only a new one is set.
    if (database != built) XrmSetDatabase(display, database);
}

// Written once the display is open, read by the handler of a lost connection.
char g_lostMessage[512];

// Xlib ends the program when its connection dies; this says so in one line
// of our own (instead of FLTK's "X I/O error") and ends it at once, as
// nothing of the window can be saved or closed any more.
int ConnectionLost(Display*) {
    const ssize_t ignored = ::write(STDERR_FILENO, g_lostMessage, std::strlen(g_lostMessage));
    (void)ignored;
    std::_Exit(1);
}

}  // namespace

bool OpenFltkDisplay(std::string* why) {
    const char* name = std::getenv("DISPLAY");
    Display* display = OpenDisplayPatiently();
    if (display == nullptr) {
        if (name == nullptr || *name == '\0') *why = "cannot open the X display (is DISPLAY set?)";
        else *why = std::string("cannot open the X display ").append(name);
        return false;
    }
    PrefetchToolkitAtoms(display);
    fl_open_display(display);
    std::snprintf(g_lostMessage, sizeof g_lostMessage, "lumarow: lost the connection to the display %s\n",
                  DisplayString(display));
    XSetIOErrorHandler(ConnectionLost);
    // Exact colours for the client pixels: a true-colour visual when there is one.
    const bool trueColour = Fl::visual(FL_RGB) != 0;
    // Before the first font is opened, when the toolkit first draws.
    KeepResourceDatabase(display, trueColour);
    return true;
}

void FlushFltkDisplay() {
    if (fl_display != nullptr) XFlush(fl_display);
}

bool RootWindowHasProperty(const char* name) {
    if (fl_display == nullptr) return false;
    // An atom nobody has made names no property.
    const Atom atom = XInternAtom(fl_display, name, True);
    if (atom == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, DefaultRootWindow(fl_display), atom, 0, 0, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    return status == Success && type != None;
}

void SetWindowIcons(const Fl_Window* window, const ShellImage* images, size_t count) {
    if (fl_display == nullptr || window == nullptr) return;
    const Window xid = fl_xid(window);
    if (xid == 0) return;
    // The window manager's list: each size's width, height, then pixels.
    // Thirty-two-bit items travel as longs through Xlib, whatever their width.
    std::vector<long> items;
    for (size_t i = 0; i < count; ++i) {
        const ShellImage& size = images[i];
        if (size.pixels == nullptr || size.width <= 0 || size.height <= 0) continue;
        items.push_back(size.width);
        items.push_back(size.height);
        items.insert(items.end(), size.pixels, size.pixels + static_cast<size_t>(size.width) * size.height);
    }
    if (items.empty()) return;
    const Atom netWmIcon = XInternAtom(fl_display, "_NET_WM_ICON", False);
    XChangeProperty(fl_display, xid, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
}
