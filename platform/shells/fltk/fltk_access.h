// What screen readers see of the shell's frames under Linux: ATK objects
// for the application, each frame and the nodes of the layer's description
// of its client area (LayerAccessTree), which ATK's bridge serves to
// AT-SPI clients over the accessibility bus. A node's default action
// presses it (LayerAccessPress); the layer's news of changes
// (Shell::AccessChanged) become ATK's signals.
//
// Nothing of this runs before the first frame is on the screen: the ATK
// module (atk/atk_module.h) is loaded and the bridge started at the next turn of
// the loop after it (the libraries and registering on the bus take several
// milliseconds), and a frame's description is read only when the bridge
// first asks for the frame's children.
#pragma once

#include <cstddef>

#include "platform/shell.h"

class FrameWindow;
class Fl_Widget;
class Fl_Window;

// Loads the module and starts the bridge at the next turn of FLTK's loop;
// once for the program, later calls do nothing. Call it when a frame has
// been drawn.
void StartFltkAccessSoon();
// Runs what GLib has ready (the bridge's D-Bus traffic); call it before
// FLTK waits. Nothing until the bridge has started.
void ServeFltkAccess();

// A frame came, or is about to go; `programName` names the application;
// `menu` is its menu bar (null for none), valid while the frame lives.
void AddAccessFrame(LayerWindow* window, FrameWindow* frame, const char* programName, const ShellMenu* menu);
void RemoveAccessFrame(LayerWindow* window);
// The description changed (Shell::AccessChanged): the clients are told what.
void AccessFrameChanged(LayerWindow* window, const ShellAccessChange& change);
// A message box opened (its window, the widget showing its text, its OK
// button, its caption and text), or closed: screen readers read it as a
// dialog.
void AccessBoxOpened(Fl_Window* box, Fl_Widget* text, Fl_Widget* ok, const char* caption, const char* content);
void AccessBoxClosed();
