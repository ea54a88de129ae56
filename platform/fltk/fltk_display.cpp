// Opens the X display for FLTK.
#include "platform/fltk/fltk_display.h"

#include <FL/Fl.H>
#include <FL/x.H>

bool OpenFltkDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    // Exact colours for the client pixels: a true-colour visual when there is one.
    Fl::visual(FL_RGB);
    return true;
}
