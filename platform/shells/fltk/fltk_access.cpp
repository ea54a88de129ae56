// The shell's side of screen-reader support: the frames kept until the
// ATK module is loaded, the module found and loaded after the first frame,
// the shell's news passed on to it, and what the module asks of FLTK (the
// frames' places, the loop, the keys) answered here, so that the module
// links no FLTK of its own.
#include "platform/shells/fltk/fltk_access.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/shells/fltk/atk/atk_module.h"
#include "platform/shells/fltk/fltk_display.h"
#include "platform/shells/fltk/fltk_frame.h"

namespace {

struct Frame {
    LayerWindow* window;
    FrameWindow* frame;
    const ShellMenu* menu;
};

// The message box that is open: its window, text and button.
struct OpenBox {
    Fl_Window* box = nullptr;
    Fl_Widget* text = nullptr;
    Fl_Widget* ok = nullptr;
};

struct Access {
    std::vector<Frame> frames;
    OpenBox box;
    std::string programName;
    const AtkModule* module = nullptr;  // null until it serves
    bool startAsked = false;
};

Access& State() {
    static Access access;
    return access;
}

// The program's own folder, from the kernel's link to it.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string program(path, static_cast<size_t>(n));
    return program.substr(0, program.rfind('/') + 1);
}

// Beside the program in the build folder; in lib/lumarow below the
// program's parent (/usr/games, /usr/bin or /usr/local/bin) installed.
void* OpenModule() {
    const std::string folder = ProgramFolder();
    for (const char* place : {"lumarow-atk.so", "../lib/lumarow/lumarow-atk.so"}) {
        const std::string path = folder + place;
        if (access(path.c_str(), R_OK) != 0) continue;
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return nullptr;
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether an accessibility bus can be reached, where the bridge looks for
// one: named in the environment, left on the root window by the bus's
// launcher, or asked of the session bus. Without one, nor with
// NO_AT_BRIDGE=1 (the toolkits' way to opt out), the module and its
// libraries are not loaded at all.
bool BusInSight() {
    const char* off = std::getenv("NO_AT_BRIDGE");
    if (off != nullptr && std::strcmp(off, "1") == 0) return false;
    if (Set("AT_SPI_BUS_ADDRESS") || Set("DBUS_SESSION_BUS_ADDRESS")) return true;
    // The session bus's usual place when no address is given.
    if (Set("XDG_RUNTIME_DIR")) {
        const std::string bus = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
        if (access(bus.c_str(), F_OK) == 0) return true;
    }
    return RootWindowHasProperty("AT_SPI_BUS");
}

AtkFramePlace PlaceOf(LayerWindow* window) {
    for (const Frame& f : State().frames) {
        if (f.window != window) continue;
        FrameWindow* frame = f.frame;
        const Fl_Widget* focus = Fl::focus();
        AtkFramePlace place;
        place.x = frame->x_root();
        place.y = frame->y_root();
        place.width = frame->w();
        place.height = frame->h();
        place.clientX = frame->Client()->x();
        place.clientY = frame->Client()->y();
        place.scale = frame->Client()->Scale();
        place.showing = frame->shown() && frame->visible();
        // FLTK gives its focus to the window, or to a widget in it, when
        // the window gets the system's.
        place.focused = focus != nullptr && (focus == frame || frame->contains(focus));
        return place;
    }
    return AtkFramePlace{};
}

FrameWindow* FrameOf(LayerWindow* window) {
    for (const Frame& f : State().frames)
        if (f.window == window) return f.frame;
    return nullptr;
}

// A menu's title on the bar, where FLTK's menu bar draws it: from 6
// pixels in, each title as wide as its label measures plus 16.
AtkRect MenuTitle(LayerWindow* window, int popup) {
    const FrameWindow* frame = FrameOf(window);
    const Fl_Menu_Bar* bar = frame != nullptr ? frame->MenuBar() : nullptr;
    if (bar == nullptr || bar->menu() == nullptr) return AtkRect{};
    int x = bar->x() + 6;
    const Fl_Menu_Item* m = bar->menu();
    for (int i = 0; m != nullptr && m->text != nullptr; ++i, m = m->next()) {
        const int w = m->measure(nullptr, bar) + 16;
        if (i == popup) return AtkRect{x, bar->y(), w, bar->h()};
        x += w;
    }
    return AtkRect{};
}

void MenuCommand(LayerWindow* window, unsigned command) { LayerMenuCommand(window, command); }

void Watch(int fd, int when, void (*ready)(int, void*)) { Fl::add_fd(fd, when, ready); }
void Unwatch(int fd) { Fl::remove_fd(fd); }
void Timeout(double seconds, void (*due)(void*)) { Fl::add_timeout(seconds, due); }
void CancelTimeout(void (*due)(void*)) { Fl::remove_timeout(due); }

AtkRect RectIn(const Fl_Widget* widget) { return AtkRect{widget->x(), widget->y(), widget->w(), widget->h()}; }

AtkBoxPlace BoxPlace() {
    const OpenBox& open = State().box;
    AtkBoxPlace place;
    if (open.box == nullptr) return place;
    place.box = AtkRect{open.box->x_root(), open.box->y_root(), open.box->w(), open.box->h()};
    place.text = RectIn(open.text);
    place.ok = RectIn(open.ok);
    place.okFocused = Fl::focus() == open.ok;
    return place;
}

void CloseBox() {
    if (Fl_Widget* ok = State().box.ok) ok->do_callback();
}

// A key as X gave it: the keysym with the modifiers applied, and the text
// it types, or the keysym's name for a key that types nothing visible
// ("space", "KP_Insert"), as toolkits tell the bridge.
AtkKey KeyOf(const XKeyEvent& event) {
    static char text[2 * 31 + 1];
    char latin1[32];
    XKeyEvent copy = event;
    KeySym keysym = NoSymbol;
    const int n = XLookupString(&copy, latin1, sizeof latin1 - 1, &keysym, nullptr);
    // XLookupString's text is Latin-1, the bridge's must be UTF-8 (the only
    // strings D-Bus carries: any other byte ends the program in libdbus).
    fl_utf8froma(text, sizeof text, latin1, n > 0 ? static_cast<unsigned>(n) : 0);
    const auto first = static_cast<unsigned char>(text[0]);
    const char* name = XKeysymToString(keysym);
    AtkKey key;
    key.press = event.type == KeyPress;
    key.state = event.state;
    key.keysym = static_cast<unsigned>(keysym);
    key.keycode = event.keycode;
    key.time = static_cast<unsigned>(event.time);
    key.text = (n > 0 && (first >= 0x80 || std::isgraph(first))) || name == nullptr ? text : name;
    return key;
}

// Every key goes to the bridge's listeners before FLTK has it; one that a
// screen reader took goes no further.
int Dispatch(int event, Fl_Window* window) {
    const AtkModule* module = State().module;
    if ((event == FL_KEYDOWN || event == FL_KEYUP) && module != nullptr && fl_xevent != nullptr &&
        (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease) && module->key(KeyOf(fl_xevent->xkey)))
        return 1;
    return Fl::handle_(event, window);
}

void Start(void*) {
    Access& state = State();
    if (!BusInSight()) return;
    // Without the module (an incomplete installation) the game plays on,
    // unseen by screen readers. The module stays loaded for good: GLib's
    // types cannot be unloaded.
    void* handle = OpenModule();
    if (handle == nullptr) return;
    auto entry = reinterpret_cast<const AtkModule* (*)()>(dlsym(handle, LUMAROW_ATK_MODULE));
    const AtkModule* module = entry != nullptr ? entry() : nullptr;
    static const AtkHost host{LayerAccessTree, LayerAccessPress, PlaceOf,     Watch,    Unwatch, Timeout,
                              CancelTimeout,   MenuTitle,        MenuCommand, BoxPlace, CloseBox};
    if (module == nullptr || !module->start(host, state.programName.c_str())) return;
    state.module = module;
    for (const Frame& f : state.frames) module->addFrame(f.window, f.frame->label(), f.menu);
    Fl::event_dispatch(Dispatch);
}

}  // namespace

void StartFltkAccessSoon() {
    Access& state = State();
    if (state.startAsked) return;
    state.startAsked = true;
    Fl::add_timeout(0.0, Start);
}

void ServeFltkAccess() {
    if (const AtkModule* module = State().module) module->serve();
}

void AddAccessFrame(LayerWindow* window, FrameWindow* frame, const char* programName, const ShellMenu* menu) {
    Access& state = State();
    if (state.programName.empty() && programName != nullptr) state.programName = programName;
    state.frames.push_back(Frame{window, frame, menu});
    if (state.module != nullptr) state.module->addFrame(window, frame->label(), menu);
}

void RemoveAccessFrame(LayerWindow* window) {
    Access& state = State();
    if (state.module != nullptr) state.module->removeFrame(window);
    std::erase_if(state.frames, [window](const Frame& f) { return f.window == window; });
}

void AccessFrameChanged(LayerWindow* window, const ShellAccessChange& change) {
    if (const AtkModule* module = State().module) module->changed(window, change);
}

void AccessBoxOpened(Fl_Window* box, Fl_Widget* text, Fl_Widget* ok, const char* caption, const char* content) {
    Access& state = State();
    state.box = OpenBox{box, text, ok};
    if (state.module != nullptr) state.module->boxOpened(caption, content);
}

void AccessBoxClosed() {
    Access& state = State();
    if (state.box.box == nullptr) return;
    state.box = OpenBox{};
    if (state.module != nullptr) state.module->boxClosed();
}
