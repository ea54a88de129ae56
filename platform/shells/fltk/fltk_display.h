// Opening the X display that FLTK then uses (kept apart so that the X
// headers' macros stay out of the rest of the shell).
#pragma once

#include <cstddef>
#include <string>

#include "platform/shell.h"

class Fl_Window;

// Connects to the display named by DISPLAY and hands it to FLTK; false,
// with a one-line reason that names the display tried, when there is no
// display to connect to. Should the connection be lost later, the program
// ends with status 1 and one line that names the display.
bool OpenFltkDisplay(std::string* why);

// Sends what the program has asked of the display so far, without waiting
// for an answer: a window just shown appears at once, not with the first
// frame drawn into it.
void FlushFltkDisplay();

// Whether the root window of the display carries the property `name`.
bool RootWindowHasProperty(const char* name);

// Gives a shown window its icons, every size at once, as the window
// manager's _NET_WM_ICON list. Images without pixels are left out.
void SetWindowIcons(const Fl_Window* window, const ShellImage* images, size_t count);
