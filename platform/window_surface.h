// The pixels of a window's client area and their bookkeeping: the region
// waiting for a paint message, what has not yet reached the real screen,
// and what changed since the last copy out of the window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

class WindowSurface {
public:
    WindowSurface() = default;
    WindowSurface(int width, int height) { Resize(width, height); }

    // Keeps the pixels both sizes share; the rest is new and invalid.
    void Resize(int width, int height);
    Surface& Pixels() { return pixels_; }
    const Surface& Pixels() const { return pixels_; }
    CRect Bounds() const { return pixels_.Bounds(); }

    // The update region: rectangles (possibly overlapping) that the next
    // paint message must refill. Invalidating clips to the client area.
    void Invalidate(const CRect& rect);
    bool NeedsPaint() const { return !update_.empty(); }
    const std::vector<CRect>& UpdateRegion() const { return update_; }
    std::vector<CRect> TakeUpdateRegion();

    // Every drawing reports the rectangle it changed.
    void Damaged(const CRect& rect);
    // What changed since the shell last showed the window, emptied by taking.
    CRect TakeUnpresented();

    // Copies w x h pixels from (sx, sy) of the client area into dst at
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

    Surface pixels_;
    std::vector<CRect> update_;
    CRect unpresented_;
    CRect changedSinceCopy_;
    CopyRecord lastCopy_;
};
