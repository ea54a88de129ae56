// The shell's side of screen-reader support: the frames kept until the
// ATK module is loaded, the module found and loaded after the first frame,
// and the shell's news passed on to it.
#include "platform/fltk/fltk_access.h"

#include <FL/Fl.H>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fltk/fltk_atk.h"
#include "platform/fltk/fltk_display.h"
#include "platform/fltk/fltk_frame.h"

namespace {

struct Access {
    std::vector<AtkFrame> frames;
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
    if (module == nullptr || !module->start(AtkHost{LayerAccessTree, LayerAccessPress}, state.programName.c_str()))
        return;
    state.module = module;
    for (const AtkFrame& frame : state.frames) module->addFrame(frame);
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

void AddAccessFrame(LayerWindow* window, FrameWindow* frame, const char* programName) {
    Access& state = State();
    if (state.programName.empty() && programName != nullptr) state.programName = programName;
    const AtkFrame added{window, frame, frame->Client(), frame->Client()->Scale()};
    state.frames.push_back(added);
    if (state.module != nullptr) state.module->addFrame(added);
}

void RemoveAccessFrame(LayerWindow* window) {
    Access& state = State();
    if (state.module != nullptr) state.module->removeFrame(window);
    std::erase_if(state.frames, [window](const AtkFrame& f) { return f.window == window; });
}

void AccessFrameChanged(LayerWindow* window) {
    if (const AtkModule* module = State().module) module->changed(window);
}
