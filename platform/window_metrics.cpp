// The classic desktop window metrics.
#include "platform/window_metrics.h"

// Takes caption, any menu bar and both edges off, stopping at zero: 200 x 100 with a menu gives
// 188 x 50.
CSize ClassicClientSize(const CRect& outer, bool hasMenu) {
    constexpr int kCaption = 19, kMenu = 19, kBorder = 4, kClientEdge = 2;
    const int w = outer.Width() - 2 * (kBorder + kClientEdge);
    const int h = outer.Height() - kCaption - (hasMenu ? kMenu : 0) - 2 * (kBorder + kClientEdge);
    return CSize(w > 0 ? w : 0, h > 0 ? h : 0);
}
