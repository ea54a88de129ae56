// Client pixels onto the window being drawn.
#include "platform/fltk/fltk_pixels.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Rows converted at a time on the slow path: FLTK keeps a buffer as large
// as the biggest image it was given.
constexpr int kBandRows = 32;

// Whether the display stores a pixel as our 0x00RRGGBB word in host order,
// so an image can point at the layer's rows without a copy.
bool DisplayTakesOurPixels() {
    if (fl_visual == nullptr || fl_visual->c_class != TrueColor) return false;
    const Visual* v = fl_visual->visual;
    if (fl_visual->depth != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF)
        return false;
    const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (ImageByteOrder(fl_display) != hostOrder) return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(fl_display, &count);
    bool fourBytes = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24) fourBytes = formats[i].bits_per_pixel == 32;
    if (formats != nullptr) XFree(formats);
    return fourBytes;
}

void PutDirect(const ShellPixels& pixels, const ShellRect& part, int x, int y) {
    XImage image{};
    image.width = part.right - part.left;
    image.height = part.bottom - part.top;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<uint32_t*>(
        pixels.pixels + static_cast<size_t>(part.top) * pixels.stride + part.left));
    image.byte_order = ImageByteOrder(fl_display);
    image.bitmap_unit = 32;
    image.bitmap_bit_order = BitmapBitOrder(fl_display);
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = pixels.stride * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    if (XInitImage(&image) == 0) return;
    XPutImage(fl_display, fl_window, fl_gc, &image, 0, 0, x, y, image.width, image.height);
}

struct RowSource {
    const ShellPixels* pixels;
    int left, top;
};

// Converts one row of 0x00RRGGBB words to RGB bytes for fl_draw_image.
void ReadRow(void* data, int x, int y, int w, uchar* out) {
    const auto* src = static_cast<const RowSource*>(data);
    const uint32_t* row = src->pixels->pixels +
                          static_cast<size_t>(src->top + y) * src->pixels->stride + src->left + x;
    for (int i = 0; i < w; ++i) {
        const uint32_t p = row[i];
        *out++ = static_cast<uchar>(p >> 16);
        *out++ = static_cast<uchar>(p >> 8);
        *out++ = static_cast<uchar>(p);
    }
}

void DrawConverted(const ShellPixels& pixels, const ShellRect& part, int x, int y) {
    for (int top = part.top; top < part.bottom; top += kBandRows) {
        const int rows = std::min(kBandRows, part.bottom - top);
        RowSource source{&pixels, part.left, top};
        fl_draw_image(ReadRow, &source, x, y + (top - part.top), part.right - part.left, rows, 3);
    }
}

}  // namespace

void DrawClientPixels(const ShellPixels& pixels, const ShellRect& part, int x, int y) {
    if (pixels.pixels == nullptr || part.right <= part.left || part.bottom <= part.top) return;
    static const bool direct = DisplayTakesOurPixels();
    if (direct)
        PutDirect(pixels, part, x, y);
    else
        DrawConverted(pixels, part, x, y);
}
