// Between the program and its ATK module, lumarow-atk.so (this folder):
// the ATK objects, ATK's bridge to AT-SPI and GLib's loop run inside the
// program's. The program loads the module after its first frame, so that
// ATK, GLib, D-Bus and what they bring with them are not loaded while the
// window waits for that frame. The module links ATK and its bridge, and
// nothing of the program: the layer's calls, the frames' places and the
// program's loop it reaches only through the host's calls below.
#pragma once

#include <cstddef>

#include "platform/shell.h"

// Where a frame stands and what it shows, in screen pixels: the window's
// place on the screen, its size, the client area's corner in it and the
// screen pixels across a client pixel.
struct AtkFramePlace {
    int x = 0, y = 0, width = 0, height = 0;
    int clientX = 0, clientY = 0;
    int scale = 1;
    bool showing = false;
    bool focused = false;  // has the keyboard
};

// A key as the window got it, in X's terms (what AT-SPI clients match
// their commands on).
struct AtkKey {
    bool press = true;
    unsigned state = 0;    // X's modifier mask
    unsigned keysym = 0;   // with the modifiers applied
    unsigned keycode = 0;  // the hardware's
    unsigned time = 0;
    const char* text = "";  // what it types, or its keysym's name
};

// An open message box's parts, in screen pixels.
struct AtkRect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct AtkBoxPlace {
    AtkRect box, text, ok;
    bool okFocused = false;
};

// What the program lends the module.
struct AtkHost {
    ShellAccessTree (*tree)(LayerWindow* window);
    void (*press)(LayerWindow* window, size_t index);
    AtkFramePlace (*place)(LayerWindow* window);
    // The program's loop, for GLib's sources: a descriptor watched
    // (FLTK's FL_READ, FL_WRITE, FL_EXCEPT bits) until removed, and one
    // timeout at a time.
    void (*watch)(int fd, int when, void (*ready)(int fd, void* data));
    void (*unwatch)(int fd);
    void (*timeout)(double seconds, void (*due)(void* data));
    void (*cancelTimeout)(void (*due)(void* data));
    // A menu's title on the menu bar, in the window; a menu item chosen.
    AtkRect (*menuTitle)(LayerWindow* window, int popup);
    void (*menuCommand)(LayerWindow* window, unsigned command);
    // The message box that is open (one at most), and its OK pressed.
    AtkBoxPlace (*boxPlace)();
    void (*closeBox)();
};

// What the module offers (see fltk_access.h for the calls' meaning).
struct AtkModule {
    // Starts the bridge; false when there is no accessibility bus to serve.
    bool (*start)(const AtkHost& host, const char* programName);
    // A frame, its title and its menu bar (null for none; it stays valid
    // while the frame lives).
    void (*addFrame)(LayerWindow* window, const char* title, const ShellMenu* menu);
    void (*removeFrame)(LayerWindow* window);
    void (*changed)(LayerWindow* window, const ShellAccessChange& change);
    // Runs what GLib has ready and tells of a frame that gained or lost
    // the keyboard; before the program waits.
    void (*serve)();
    // A message box opened (its caption and text), or the open one closed.
    void (*boxOpened)(const char* caption, const char* text);
    void (*boxClosed)();
    // A key for the window with the keyboard; true when a client (the
    // screen reader) took it, and the program must not act on it.
    bool (*key)(const AtkKey& key);
};

// The module's one exported function, by this name.
#define LUMAROW_ATK_MODULE "LumarowAtkModule"
extern "C" const AtkModule* LumarowAtkModule();
