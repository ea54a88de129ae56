// The base window: client area, invalidation and the paint protocol.
#include "platform/wnd.h"

#include "platform/messages.h"
#include "platform/surface.h"

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

void CWnd::GetClientRect(RECT* rect) const {
    *rect = client_.Bounds();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL /*erase*/) {
    client_.Invalidate(rect ? CRect(*rect) : client_.Bounds());
}

void CWnd::UpdateWindow() {
    if (client_.NeedsPaint()) WindowProc(WM_PAINT, 0, 0);
}

std::vector<CRect> CWnd::BeginPaint() {
    std::vector<CRect> region = client_.TakeUpdateRegion();
    Surface& pixels = client_.Pixels();
    const uint32_t fill = PixelFromColor(background_);
    for (const CRect& r : region) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = pixels.Row(y);
            for (int x = r.left; x < r.right; ++x) row[x] = fill;
        }
        client_.Damaged(r);
    }
    if (!region.empty()) pixels.Touch();
    return region;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM, LPARAM) {
    if (message == WM_PAINT) {
        // No painter: the region counts as painted, as the default handler does.
        BeginPaint();
        EndPaint();
    }
    return 0;
}
