// What tests and tools read from inside the layer, past the boundary that
// a shell keeps to: the application's main window object, its client
// surface, and the layer's rectangles and sizes spelled as the boundary's.
#pragma once

#include "platform/shell.h"
#include "platform/raster/surface.h"
#include "platform/raster/types.h"
#include "platform/window/wnd.h"

namespace inside {

// The application's main window; null before start-up and once it closed.
CWnd* MainWnd();
// Its client pixels as the layer keeps them; an empty surface without it.
const Surface& MainClient();

inline ShellRect ShellRectOf(const CRect& r) { return ShellRect{r.left, r.top, r.right, r.bottom}; }
inline ShellSize ShellSizeOf(const CSize& s) { return ShellSize{s.cx, s.cy}; }

}  // namespace inside
