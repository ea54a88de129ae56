// Converts an icon to RGBA bytes for FLTK.
#include "platform/fltk/fltk_icon.h"

FltkIcon::FltkIcon(const IconImage& icon) {
    const Surface& color = icon.color;
    const Surface& mask = icon.mask;
    if (color.Empty()) return;
    const int w = color.Width(), h = color.Height();
    const bool masked = !mask.Empty() && mask.Width() == w && mask.Height() == h;
    rgba_.resize(static_cast<size_t>(w) * h * 4);
    unsigned char* out = rgba_.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = color.Pixel(x, y);
            const bool transparent = masked && (mask.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
            *out++ = transparent ? 0 : 255;
        }
    }
    image_ = std::make_unique<Fl_RGB_Image>(rgba_.data(), w, h, 4);
}
