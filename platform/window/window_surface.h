// The pixels of a window's client area and their bookkeeping: the region
// waiting for a paint message, what has not yet reached the real screen,
// and what changed since the last copy out of the window.
//
// The pixels are kept for the largest size the client area has had, not
// only for its present size: drawing beyond the edges of a window made
// smaller lands there as it does under a covering window, so a copy out
// (the game's saved picture) stays exact for the whole of what the window
// once showed, and enlarging it again brings back no stale pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/surface.h"

class WindowSurface {
public:
    WindowSurface() = default;
    WindowSurface(int width, int height) { Resize(width, height); }

    // The client area takes the new size. Pixels are kept up to the largest
    // size so far; what lies beyond the old edges is new and invalid.
    void Resize(int width, int height);
    // Every kept pixel: at least the client area, more after a shrink.
    Surface& Pixels() { return pixels_; }
    const Surface& Pixels() const { return pixels_; }
    // The client area.
    CRect Bounds() const { return CRect(0, 0, width_, height_); }
    // Where drawing reaches: the kept pixels.
    CRect KeptBounds() const { return pixels_.Bounds(); }

    // The update region: rectangles (possibly overlapping) that the next
    // paint message must refill. Invalidating clips to the client area.
    void Invalidate(const CRect& rect);
    bool NeedsPaint() const { return !update_.empty(); }
    const std::vector<CRect>& UpdateRegion() const { return update_; }
    std::vector<CRect> TakeUpdateRegion();

    // Every drawing reports the rectangle it changed (in the kept pixels).
    void Damaged(const CRect& rect);
    // What changed in the client area since the shell last showed it,
    // emptied by taking.
    CRect TakeUnpresented();

    // Copies w x h pixels from (sx, sy) of the kept pixels into dst at
    // (dx, dy), clipped to both. When dst still holds, untouched, the
    // previous copy of the same rectangle, only what changed since is copied.
    // Returns the destination rectangle written.
    CRect CopyOut(Surface& dst, int dx, int dy, int w, int h, int sx, int sy);

private:
    struct CopyRecord {
        const Surface* dst = nullptr;
        int dx = 0, dy = 0, w = 0, h = 0, sx = 0, sy = 0;
        uint64_t dstVersion = 0;
    };

    void KeepAtLeast(int width, int height);

    Surface pixels_;
    int width_ = 0;
    int height_ = 0;
    std::vector<CRect> update_;
    CRect unpresented_;
    CRect changedSinceCopy_;
    CopyRecord lastCopy_;
};
