// Client pixels onto the client area.
#include "platform/shells/win32/win32_pixels.h"

#include <algorithm>

#include "platform/shell_kit/window_scale.h"

namespace {

// Rows of 0x00RRGGBB words, `stride` pixels apart, as a top-down bitmap.
BITMAPINFO RowsInfo(int stride, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = stride;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Where the enlarged part goes: its top-left corner on the client area.
struct BandTarget {
    HDC dc;
    int x, y;
};

void PutBand(void* target, const uint32_t* band, int width, int height, int top) {
    const auto* to = static_cast<const BandTarget*>(target);
    const BITMAPINFO info = RowsInfo(width, height);
    SetDIBitsToDevice(to->dc, to->x, to->y + top, width, height, 0, 0, 0, height, band, &info,
                      DIB_RGB_COLORS);
}

}  // namespace

void DrawClientPixels(HDC dc, const ShellPixels& pixels, const ShellRect& part, int scale) {
    const ShellRect shown{std::max(part.left, 0), std::max(part.top, 0), std::min(part.right, pixels.width),
                          std::min(part.bottom, pixels.height)};
    if (pixels.pixels == nullptr || shown.right <= shown.left || shown.bottom <= shown.top) return;
    if (scale > 1) {
        BandTarget target{dc, shown.left * scale, shown.top * scale};
        EnlargeInBands(pixels, shown, scale, PutBand, &target);
        return;
    }
    // The rows from the part's top down; only the part's columns are copied.
    const int rows = shown.bottom - shown.top;
    const BITMAPINFO info = RowsInfo(pixels.stride, rows);
    SetDIBitsToDevice(dc, shown.left, shown.top, shown.right - shown.left, rows, shown.left, 0, 0, rows,
                      pixels.pixels + static_cast<size_t>(shown.top) * pixels.stride, &info, DIB_RGB_COLORS);
}
