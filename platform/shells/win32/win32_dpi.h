// What the Windows shell asks the system about dots per inch: a window's
// dpi, the system's, the frame around a client area at a dpi, and the work
// area of a monitor. The per-monitor calls exist from Windows 10 (1607) on
// and are looked up when first needed; before that every window has the
// system's dpi and the frame its size at that dpi.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

// The dpi at which the system draws the window now: its monitor's, for a
// program that is aware of each monitor's dpi.
UINT WindowDpi(HWND hwnd);
// The primary monitor's dpi as the system gave it to this program.
UINT SystemDpi();
// The outer size of the window (its style, its menu bar) around a client
// area of `client` pixels, as the system sizes the frame at `dpi`.
ShellSize OuterSizeAround(HWND hwnd, ShellSize client, UINT dpi);
// The client area of a window of `outer` pixels at 96 dpi: what the
// program laid out, in its own pixels.
ShellSize ClientWithin(HWND hwnd, ShellSize outer);
// The whole-number scale at which that client, enlarged, fits the work
// area in the window's frame as the system draws it at `dpi`.
int FittingScale(HWND hwnd, ShellSize client, UINT dpi, ShellSize workArea);
// The same for a main window (a caption, a sizing border and a menu bar)
// not made yet, laid out within `outer` pixels at 96 dpi.
int FittingScaleOfMainWindow(ShellSize outer, UINT dpi, ShellSize workArea);
// The scale of the screen as the program sees it (ScreenSize divides the
// screen by it), fixed before any window exists: the scale at which a
// main window laid out for the smallest desktop finds room on the primary
// monitor. A window's own scale can be larger (the game's window is
// smaller than that desktop); places the program gives are in the
// screen's scale.
int ScreenScale();
// The work area (the screen less the task bar) of the monitor that holds
// most of `rect`, or of the primary monitor.
RECT WorkAreaNear(const RECT& rect);
ShellSize SizeOf(const RECT& rect);
