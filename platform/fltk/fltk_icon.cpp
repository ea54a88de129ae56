// Converts an icon's sizes to RGBA bytes for FLTK.
#include "platform/fltk/fltk_icon.h"

FltkIcon::FltkIcon(const IconImage& icon) {
    Add(icon);
    for (const IconImage& other : icon.others) Add(other);
}

void FltkIcon::Add(const IconImage& size) {
    const Surface& color = size.color;
    const Surface& mask = size.mask;
    if (color.Empty()) return;
    const int w = color.Width(), h = color.Height();
    const bool masked = !mask.Empty() && mask.Width() == w && mask.Height() == h;
    std::vector<unsigned char>& rgba = rgba_.emplace_back(static_cast<size_t>(w) * h * 4);
    unsigned char* out = rgba.data();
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
    owned_.push_back(std::make_unique<Fl_RGB_Image>(rgba.data(), w, h, 4));
    images_.push_back(owned_.back().get());
}
