// The classic desktop window metrics.
#include "platform/shell_kit/window_metrics.h"

ShellSize ClassicClientSize(const ShellRect& outer, bool hasMenu) {
    constexpr int kCaption = 19, kMenu = 19, kBorder = 4, kClientEdge = 2;
    const int w = outer.right - outer.left - 2 * (kBorder + kClientEdge);
    const int h =
        outer.bottom - outer.top - kCaption - (hasMenu ? kMenu : 0) - 2 * (kBorder + kClientEdge);
    return ShellSize{w > 0 ? w : 0, h > 0 ? h : 0};
}
