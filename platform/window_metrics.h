// The classic desktop window metrics, which every shell uses to size a
// frame's client area the same way.
#pragma once

#include "platform/types.h"

// The client area of a frame of this outer size: caption and menu bar 19
// pixels each, sizing border 4 and client edge 2 on every side.
CSize ClassicClientSize(const CRect& outer, bool hasMenu);
