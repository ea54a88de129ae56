// Handles to the platform's shared objects: brushes, cursors and icons
// that outlive the wrappers they came from, as stock objects do.
#pragma once

#include "platform/raster/types.h"

struct BrushRecord {
    COLORREF color;
};
struct CursorRecord {
    int shape;
};
struct IconImage;

using HBRUSH = const BrushRecord*;
using HCURSOR = const CursorRecord*;
using HICON = const IconImage*;

// Standard cursor names, as resource ids of the system's own cursors.
inline constexpr LPCTSTR IDC_ARROW = "#32512";
