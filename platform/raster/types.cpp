// Rectangle intersection and union.
#include "platform/raster/types.h"

#include <algorithm>

CRect CRect::operator&(const CRect& o) const {
    CRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom));
    // Spans 0..10 and 20..30 give left 20 and right 10; such crossed or touching edges are
    // replaced by the all-zero rectangle.
    return r.IsRectEmpty() ? CRect() : r;
}

CRect CRect::operator|(const CRect& o) const {
    // Without these early returns, an empty rectangle's stray coordinates would stretch the union.
    if (IsRectEmpty()) return o.IsRectEmpty() ? CRect() : o;
    if (o.IsRectEmpty()) return *this;
    return CRect(std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                 std::max(bottom, o.bottom));
}
