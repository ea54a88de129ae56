// A window's client pixels, kept for its largest size, with their update
// region, the part not yet shown by the shell, and the part changed since
// the last copy out.
#include "platform/window/window_surface.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/raster/raster.h"

namespace {

constexpr size_t kMaxUpdateRects = 8;

// r moved by (dx, dy) and limited to within; far-off parts fall outside.
CRect Translated(const CRect& r, int64_t dx, int64_t dy, const CRect& within) {
    const int64_t left = std::max<int64_t>(r.left + dx, within.left);
    const int64_t top = std::max<int64_t>(r.top + dy, within.top);
    const int64_t right = std::min<int64_t>(r.right + dx, within.right);
    const int64_t bottom = std::min<int64_t>(r.bottom + dy, within.bottom);
    if (r.IsRectEmpty() || right <= left || bottom <= top) return CRect();
    return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                 static_cast<int>(bottom));
}

}  // namespace

void WindowSurface::Resize(int width, int height) {
    const CRect oldBounds = Bounds();
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == oldBounds.Width() && height == oldBounds.Height()) return;
    KeepAtLeast(width, height);
    width_ = width;
    height_ = height;

    const CRect bounds = Bounds();
    for (CRect& r : update_) r = r & bounds;
    std::erase_if(update_, [](const CRect& r) { return r.IsRectEmpty(); });
    unpresented_ = unpresented_ & bounds;

    // The new parts: everything on a first size, else the strips beyond the old edges.
    const CRect fresh[] = {
        oldBounds.IsRectEmpty() ? bounds : CRect(oldBounds.right, 0, bounds.right, bounds.bottom),
        oldBounds.IsRectEmpty() ? CRect() : CRect(0, oldBounds.bottom, bounds.right, bounds.bottom)};
    for (const CRect& r : fresh) {
        Invalidate(r);
        Damaged(r);
    }
}

void WindowSurface::KeepAtLeast(int width, int height) {
    const CRect kept = pixels_.Bounds();
    if (width <= kept.Width() && height <= kept.Height()) return;
    Surface grown(std::max(width, kept.Width()), std::max(height, kept.Height()));
    // Kept pixels are copied in and the new parts painted at once.
    grown.PrepareForWriting();
    BlitSurface(grown, 0, 0, kept.Width(), kept.Height(), pixels_, 0, 0, RasterOp::Copy,
                grown.Bounds());
    pixels_ = std::move(grown);
}

void WindowSurface::Invalidate(const CRect& rect) {
    const CRect r = rect & Bounds();
    if (r.IsRectEmpty()) return;
    for (const CRect& existing : update_) {
        if (existing.ContainsRect(r)) return;
    }
    std::erase_if(update_, [&](const CRect& existing) { return r.ContainsRect(existing); });
    update_.push_back(r);
    if (update_.size() > kMaxUpdateRects) {
        CRect all;
        for (const CRect& u : update_) all = all | u;
        update_.assign(1, all);
    }
}

std::vector<CRect> WindowSurface::TakeUpdateRegion() {
    return std::exchange(update_, {});
}

void WindowSurface::Damaged(const CRect& rect) {
    unpresented_ = unpresented_ | (rect & Bounds());
    changedSinceCopy_ = changedSinceCopy_ | (rect & KeptBounds());
}

CRect WindowSurface::TakeUnpresented() {
    return std::exchange(unpresented_, CRect());
}

CRect WindowSurface::CopyOut(Surface& dst, int dx, int dy, int w, int h, int sx, int sy) {
    const CopyRecord request{&dst, dx, dy, w, h, sx, sy, 0};
    const CopyRecord& last = lastCopy_;
    const bool repeat = last.dst == &dst && last.dx == dx && last.dy == dy && last.w == w &&
                        last.h == h && last.sx == sx && last.sy == sy &&
                        last.dstVersion == dst.Version();
    CRect clip = dst.Bounds();
    if (repeat) {
        // dst still holds the previous copy: refresh only what changed since.
        clip = Translated(changedSinceCopy_, int64_t{dx} - sx, int64_t{dy} - sy, clip);
    }
    const CRect written = clip.IsRectEmpty()
                              ? CRect()
                              : BlitSurface(dst, dx, dy, w, h, pixels_, sx, sy, RasterOp::Copy, clip);
    lastCopy_ = request;
    lastCopy_.dstVersion = dst.Version();
    changedSinceCopy_ = CRect();
    return written;
}
