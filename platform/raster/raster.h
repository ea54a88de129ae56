// The software raster engine: block transfers with the three raster
// operations and the wide solid line, all clipped to the destination and
// to a clip rectangle. Results are exact and identical on every platform.
#pragma once

#include "platform/raster/surface.h"

enum class RasterOp { Copy, And, Or };

// Transfers w x h pixels from (sx, sy) of src to (dx, dy) of dst, limited to
// clip (in dst coordinates) and to both surfaces. Parts of the rectangle
// outside the source leave the destination as it was. A monochrome
// destination turns white source pixels white and every other pixel black.
// Returns the destination rectangle written.
CRect BlitSurface(Surface& dst, int dx, int dy, int w, int h,
                  const Surface& src, int sx, int sy, RasterOp op, const CRect& clip);

// A picture whose pixels are read a row segment at a time from where they
// are kept (a bitmap file's rows, say) rather than from a surface.
struct PixelRows {
    int width = 0;
    int height = 0;
    const void* context = nullptr;
    // Pixels x .. x + n - 1 of row y into out; always within the picture.
    void (*read)(const void* context, int x, int y, int n, uint32_t* out) = nullptr;
};

// BlitSurface from such a picture.
CRect BlitRows(Surface& dst, int dx, int dy, int w, int h, const PixelRows& src, int sx, int sy,
               RasterOp op, const CRect& clip);

// Fills rect (limited to clip and to dst) with one pixel value.
CRect FillSurface(Surface& dst, const CRect& rect, uint32_t pixel, const CRect& clip);

// A solid pen line of the given width from (x0, y0) to (x1, y1), both ends
// included, with round ends: every pixel whose centre lies within width / 2
// of the segment. Width 1 or less draws the one-pixel line of a thin pen,
// which leaves out its end point. Returns the bounds of what it may write.
CRect DrawLine(Surface& dst, int x0, int y0, int x1, int y1, int width,
              uint32_t pixel, const CRect& clip);
