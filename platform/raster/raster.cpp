// The software raster engine: clipped block transfers, fills and pen lines.
// Clipping is done in 64-bit coordinates so that far-off or extreme
// arguments can never overflow nor reach outside a surface.
#include "platform/raster/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

__extension__ typedef __int128 Int128;

// A rectangle that can hold sums of any two ints.
struct Box {
    int64_t left, top, right, bottom;

    bool Empty() const { return right <= left || bottom <= top; }
    Box operator&(const Box& o) const {
        return Box{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                   std::min(bottom, o.bottom)};
    }
    // Only for boxes already limited to a surface.
    CRect ToRect() const {
        if (Empty()) return CRect();
        return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                     static_cast<int>(bottom));
    }
};

Box ToBox(const CRect& r) { return Box{r.left, r.top, r.right, r.bottom}; }

// What a surface can hold: a monochrome one keeps white and makes all else black.
uint32_t ToMonochrome(uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFF : 0; }
uint32_t Storable(const Surface& s, uint32_t p) { return s.Monochrome() ? ToMonochrome(p) : p; }

uint32_t Combine(uint32_t d, uint32_t s, RasterOp op) {
    switch (op) {
        case RasterOp::And: return d & s;
        case RasterOp::Or: return d | s;
        case RasterOp::Copy: break;
    }
    return s;
}

// One row of a transfer into a monochrome surface, or one that overlaps its
// own source further left (then backwards): pixel by pixel.
void BlendRowCarefully(uint32_t* d, const uint32_t* s, int n, RasterOp op, bool mono,
                       bool backwards) {
    for (int k = 0; k < n; ++k) {
        const int i = backwards ? n - 1 - k : k;
        const uint32_t sp = mono ? ToMonochrome(s[i]) : s[i];
        d[i] = Combine(d[i], sp, op);
    }
}

// One row of a transfer; the common cases in loops the compiler can widen.
void BlendRow(uint32_t* d, const uint32_t* s, int n, RasterOp op, bool mono, bool backwards) {
    if (op == RasterOp::Copy && !mono) {
        std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
    } else if (mono || backwards) {
        BlendRowCarefully(d, s, n, op, mono, backwards);
    } else if (op == RasterOp::And) {
        for (int i = 0; i < n; ++i) d[i] &= s[i];
    } else {
        for (int i = 0; i < n; ++i) d[i] |= s[i];
    }
}

// n pixels of src's row y from x: where they are stored, else (some are
// not stored, and read as black) a copy in scratch.
const uint32_t* SourceRow(const Surface& src, int x, int y, int n, std::vector<uint32_t>& scratch) {
    if (x + n <= src.StoredColumns(y)) return src.Row(y) + x;
    scratch.resize(static_cast<size_t>(n));
    src.ReadPixels(x, y, n, scratch.data());
    return scratch.data();
}

// Writes area of dst from src at (srcLeft, srcTop); both already clipped,
// and the area reserved in dst.
void TransferRows(Surface& dst, const CRect& area, const Surface& src, int srcLeft, int srcTop,
                  RasterOp op) {
    const bool same = &dst == &src;
    const bool bottomUp = same && srcTop < area.top;
    const bool backwards = same && srcTop == area.top && srcLeft < area.left;
    const int rows = area.Height();
    std::vector<uint32_t> scratch;
    for (int k = 0; k < rows; ++k) {
        const int y = bottomUp ? rows - 1 - k : k;
        const uint32_t* from = SourceRow(src, srcLeft, srcTop + y, area.Width(), scratch);
        BlendRow(dst.Row(area.top + y) + area.left, from, area.Width(), op, dst.Monochrome(),
                 backwards && from != scratch.data());
    }
}

Box DrawLimit(const Surface& dst, const CRect& clip) { return ToBox(clip) & ToBox(dst.Bounds()); }

// Whether pixel (px, py) lies within width / 2 of the segment from a to
// a + d, decided exactly: Int is int64_t when all magnitudes are small
// enough for it, Int128 otherwise.
template <typename Int>
struct Capsule {
    Int ax, ay, dx, dy, dd, w2;

    // |cross| beyond this means outside, and below it cross * cross fits.
    static constexpr Int kCrossLimit = Int{1} << (sizeof(Int) * 4 - 1);

    bool Contains(int64_t px, int64_t py) const {
        const Int vx = px - ax, vy = py - ay;
        const Int dot = vx * dx + vy * dy;
        if (dot <= 0) return 4 * (vx * vx + vy * vy) <= w2;
        if (dot >= dd) {
            const Int ux = vx - dx, uy = vy - dy;
            return 4 * (ux * ux + uy * uy) <= w2;
        }
        // Distance to the line squared is cross^2 / dd.
        const Int cross = vx * dy - vy * dx;
        if (cross > kCrossLimit || cross < -kCrossLimit) return false;
        return cross * cross <= (w2 * dd) / 4;
    }
};

template <typename Int>
bool FillCapsule(Surface& dst, const Box& box, const Capsule<Int>& capsule, uint32_t value) {
    bool wrote = false;
    for (int64_t y = box.top; y < box.bottom; ++y) {
        uint32_t* row = dst.Row(static_cast<int>(y));
        bool inside = false;  // each row meets the capsule in one run
        for (int64_t x = box.left; x < box.right; ++x) {
            if (capsule.Contains(x, y)) {
                row[x] = value;
                inside = wrote = true;
            } else if (inside) {
                break;
            }
        }
    }
    return wrote;
}

template <typename Int>
Capsule<Int> MakeCapsule(int x0, int y0, int x1, int y1, int width) {
    const Int dx = Int{x1} - x0, dy = Int{y1} - y0;
    return Capsule<Int>{x0, y0, dx, dy, dx * dx + dy * dy, Int{width} * width};
}

CRect WideLine(Surface& dst, int x0, int y0, int x1, int y1, int width, uint32_t value,
               const Box& limit) {
    const int64_t grow = width / 2;
    const Box box = Box{std::min<int64_t>(x0, x1) - grow, std::min<int64_t>(y0, y1) - grow,
                        std::max<int64_t>(x0, x1) + grow + 1, std::max<int64_t>(y0, y1) + grow + 1} &
                    limit;
    if (box.Empty() || !dst.Reserve(box.ToRect())) return CRect();
    // Every examined pixel lies within `reach` of the start on each axis.
    const int64_t reach =
        std::max(std::abs(int64_t{x1} - x0), std::abs(int64_t{y1} - y0)) + grow + 1;
    constexpr int64_t kSmall = int64_t{1} << 14;
    const bool wrote = (reach <= kSmall && width <= 2 * kSmall)
                           ? FillCapsule(dst, box, MakeCapsule<int64_t>(x0, y0, x1, y1, width), value)
                           : FillCapsule(dst, box, MakeCapsule<Int128>(x0, y0, x1, y1, width), value);
    if (wrote) dst.Touch();
    return box.ToRect();
}

// The thin pen: pixel i of n (the end point excluded) steps once along the
// major axis and lies on the minor axis at the rounded value of i * am / an.
CRect ThinLine(Surface& dst, int x0, int y0, int x1, int y1, uint32_t value, const Box& limit) {
    const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t an = xMajor ? std::abs(dx) : std::abs(dy);  // steps along the major axis
    const int64_t am = xMajor ? std::abs(dy) : std::abs(dx);
    if (an == 0) return CRect();
    const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const int64_t sm = (xMajor ? dx : dy) < 0 ? -1 : 1, sn = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t lo = xMajor ? limit.left : limit.top, hi = xMajor ? limit.right : limit.bottom;
    const int64_t nlo = xMajor ? limit.top : limit.left, nhi = xMajor ? limit.bottom : limit.right;

    // The steps whose major coordinate lies inside the limit.
    int64_t first = sm > 0 ? lo - m0 : m0 - hi + 1;
    int64_t last = sm > 0 ? hi - m0 : m0 - lo + 1;
    first = std::max<int64_t>(first, 0);
    last = std::min(last, an);
    const Box bounds{std::min<int64_t>(x0, x1), std::min<int64_t>(y0, y1),
                     std::max<int64_t>(x0, x1) + 1, std::max<int64_t>(y0, y1) + 1};
    if (first >= last || !dst.Reserve((bounds & limit).ToRect())) return CRect();

    const Int128 start = Int128{2} * first * am + an;
    int64_t q = static_cast<int64_t>(start / (2 * an));
    int64_t rem = static_cast<int64_t>(start % (2 * an));
    bool wrote = false;
    for (int64_t i = first; i < last; ++i) {
        const int64_t major = m0 + sm * i, minor = n0 + sn * q;
        if (minor >= nlo && minor < nhi) {
            if (xMajor) {
                dst.SetPixel(static_cast<int>(major), static_cast<int>(minor), value);
            } else {
                dst.SetPixel(static_cast<int>(minor), static_cast<int>(major), value);
            }
            wrote = true;
        }
        rem += 2 * am;
        if (rem >= 2 * an) {
            rem -= 2 * an;
            ++q;
        }
    }
    if (wrote) dst.Touch();
    return (bounds & limit).ToRect();
}

}  // namespace

namespace {

// Where a transfer of w x h pixels from (sx, sy) of a source of the given
// size to (dx, dy) writes, limited to clip and both pictures; with the
// source's top-left pixel of that area.
struct Transfer {
    CRect area;
    int srcLeft = 0, srcTop = 0;
};

Transfer PlaceTransfer(const Surface& dst, int dx, int dy, int w, int h, int srcW, int srcH,
                       int sx, int sy, const CRect& clip) {
    if (w <= 0 || h <= 0) return {};
    const int64_t offX = int64_t{dx} - sx, offY = int64_t{dy} - sy;  // source to destination
    const Box srcInDst{offX, offY, offX + srcW, offY + srcH};
    const Box area = Box{dx, dy, int64_t{dx} + w, int64_t{dy} + h} & DrawLimit(dst, clip) & srcInDst;
    if (area.Empty()) return {};
    const CRect r = area.ToRect();
    return {r, static_cast<int>(r.left - offX), static_cast<int>(r.top - offY)};
}

}  // namespace

CRect BlitSurface(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                  RasterOp op, const CRect& clip) {
    const Transfer t = PlaceTransfer(dst, dx, dy, w, h, src.Width(), src.Height(), sx, sy, clip);
    if (t.area.IsRectEmpty() || !dst.Reserve(t.area)) return CRect();
    TransferRows(dst, t.area, src, t.srcLeft, t.srcTop, op);
    dst.Touch();
    return t.area;
}

CRect BlitRows(Surface& dst, int dx, int dy, int w, int h, const PixelRows& src, int sx, int sy,
               RasterOp op, const CRect& clip) {
    const Transfer t = PlaceTransfer(dst, dx, dy, w, h, src.width, src.height, sx, sy, clip);
    if (t.area.IsRectEmpty() || !dst.Reserve(t.area)) return CRect();
    constexpr int kChunk = 256;
    uint32_t pixels[kChunk];
    for (int y = 0; y < t.area.Height(); ++y) {
        uint32_t* row = dst.Row(t.area.top + y) + t.area.left;
        for (int x = 0; x < t.area.Width(); x += kChunk) {
            const int n = std::min(kChunk, t.area.Width() - x);
            src.read(src.context, t.srcLeft + x, t.srcTop + y, n, pixels);
            BlendRow(row + x, pixels, n, op, dst.Monochrome(), false);
        }
    }
    dst.Touch();
    return t.area;
}

CRect FillSurface(Surface& dst, const CRect& rect, uint32_t pixel, const CRect& clip) {
    const CRect r = (ToBox(rect) & DrawLimit(dst, clip)).ToRect();
    if (r.IsRectEmpty() || !dst.Reserve(r)) return CRect();
    const uint32_t value = Storable(dst, pixel);
    for (int y = r.top; y < r.bottom; ++y) std::fill(dst.Row(y) + r.left, dst.Row(y) + r.right, value);
    dst.Touch();
    return r;
}

CRect DrawLine(Surface& dst, int x0, int y0, int x1, int y1, int width, uint32_t pixel,
               const CRect& clip) {
    const Box limit = DrawLimit(dst, clip);
    if (limit.Empty()) return CRect();
    const uint32_t value = Storable(dst, pixel);
    if (width <= 1) return ThinLine(dst, x0, y0, x1, y1, value, limit);
    return WideLine(dst, x0, y0, x1, y1, width, value, limit);
}
