// Client pixels onto the window being drawn.
#include "platform/shells/fltk/fltk_pixels.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/shell_kit/window_scale.h"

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

// An image of our 0x00RRGGBB words, `stride` pixels a row, for XPutImage.
XImage WordImage(const uint32_t* words, int width, int height, int stride) {
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<uint32_t*>(words));
    image.byte_order = ImageByteOrder(fl_display);
    image.bitmap_unit = 32;
    image.bitmap_bit_order = BitmapBitOrder(fl_display);
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = stride * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    return image;
}

void PutWords(const uint32_t* words, int width, int height, int stride, int x, int y) {
    XImage image = WordImage(words, width, height, stride);
    if (XInitImage(&image) == 0) return;
    XPutImage(fl_display, fl_window, fl_gc, &image, 0, 0, x, y, width, height);
}

void PutDirect(const ShellPixels& pixels, const ShellRect& part, int x, int y) {
    PutWords(pixels.pixels + static_cast<size_t>(part.top) * pixels.stride + part.left,
             part.right - part.left, part.bottom - part.top, pixels.stride, x, y);
}

// Enlarged a band of rows at a time, each band put at its place below (x, y).
struct PutAt {
    int x, y;
};

void PutBand(void* at, const uint32_t* band, int width, int height, int top) {
    const auto* origin = static_cast<const PutAt*>(at);
    PutWords(band, width, height, width, origin->x, origin->y + top);
}

void PutEnlarged(const ShellPixels& pixels, const ShellRect& part, int k, int x, int y) {
    PutAt at{x, y};
    EnlargeInBands(pixels, part, k, PutBand, &at);
}

struct RowSource {
    const ShellPixels* pixels;
    int left, top, k;
};

// Converts one row of the enlarged image (x, y and w in its pixels) from
// 0x00RRGGBB words to RGB bytes for fl_draw_image.
void ReadRow(void* data, int x, int y, int w, uchar* out) {
    const auto* src = static_cast<const RowSource*>(data);
    const uint32_t* row =
        src->pixels->pixels + static_cast<size_t>(src->top + y / src->k) * src->pixels->stride +
        src->left;
    for (int i = x; i < x + w; ++i) {
        const uint32_t p = row[i / src->k];
        *out++ = static_cast<uchar>(p >> 16);
        *out++ = static_cast<uchar>(p >> 8);
        *out++ = static_cast<uchar>(p);
    }
}

void DrawConverted(const ShellPixels& pixels, const ShellRect& part, int k, int x, int y) {
    for (int top = part.top; top < part.bottom; top += kBandRows) {
        const int rows = std::min(kBandRows, part.bottom - top);
        RowSource source{&pixels, part.left, top, k};
        fl_draw_image(ReadRow, &source, x, y + (top - part.top) * k, (part.right - part.left) * k,
                      rows * k, 3);
    }
}

}  // namespace

void DrawClientPixels(const ShellPixels& pixels, const ShellRect& part, int scale, int x, int y) {
    if (pixels.pixels == nullptr || part.right <= part.left || part.bottom <= part.top) return;
    static const bool direct = DisplayTakesOurPixels();
    if (!direct)
        DrawConverted(pixels, part, scale, x, y);
    else if (scale == 1)
        PutDirect(pixels, part, x, y);
    else
        PutEnlarged(pixels, part, scale, x, y);
}
