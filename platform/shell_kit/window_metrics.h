// The classic desktop window metrics, by which every shell that draws no
// real frame of the system's sizes a frame's client area the same way.
// Shell-side: it needs nothing of the layer but the boundary.
#pragma once

#include "platform/shell.h"

// The client area of a frame of this outer size: caption and menu bar 19
// pixels each, sizing border 4 and client edge 2 on every side.
ShellSize ClassicClientSize(const ShellRect& outer, bool hasMenu);
