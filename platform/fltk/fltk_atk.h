// Between the program and its ATK module, lumarow-atk.so: the ATK objects
// and the bridge (fltk_atk.cpp) and GLib's loop inside FLTK's
// (fltk_glib.cpp). The program loads the module after its first frame, so
// that ATK, GLib, D-Bus and what they bring with them are not loaded while
// the window waits for that frame. The module links FLTK, ATK and its
// bridge; the layer it reaches only through the calls it is lent, and the
// shell's windows only as FLTK's own classes (the shell's classes stay
// the program's).
#pragma once

#include <cstddef>

#include "platform/shell.h"

class Fl_Widget;
class Fl_Window;

// A frame as the module sees it: its window, and the view of the client
// area in it, scale screen pixels across each client pixel.
struct AtkFrame {
    LayerWindow* window = nullptr;
    Fl_Window* frame = nullptr;
    Fl_Widget* client = nullptr;
    int scale = 1;
};

// The layer's calls, lent by the program.
struct AtkHost {
    ShellAccessTree (*tree)(LayerWindow* window);
    void (*press)(LayerWindow* window, size_t index);
};

// What the module offers (see fltk_access.h for the calls' meaning).
struct AtkModule {
    // Starts the bridge; false when there is no accessibility bus to serve.
    bool (*start)(const AtkHost& host, const char* programName);
    void (*addFrame)(const AtkFrame& frame);
    void (*removeFrame)(LayerWindow* window);
    void (*changed)(LayerWindow* window);
    // Runs what GLib has ready; before FLTK waits.
    void (*serve)();
};

// The module's one exported function, by this name.
#define LUMAROW_ATK_MODULE "LumarowAtkModule"
extern "C" const AtkModule* LumarowAtkModule();
