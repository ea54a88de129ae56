// Opens the X display for FLTK.
#include "platform/fltk/fltk_display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <cstdlib>
#include <thread>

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

}  // namespace

bool OpenFltkDisplay() {
    Display* display = OpenDisplayPatiently();
    if (display == nullptr) return false;
    fl_open_display(display);
    // Exact colours for the client pixels: a true-colour visual when there is one.
    Fl::visual(FL_RGB);
    return true;
}

void FlushFltkDisplay() {
    if (fl_display != nullptr) XFlush(fl_display);
}
