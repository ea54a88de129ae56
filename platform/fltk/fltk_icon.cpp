// Converts an icon's sizes to RGBA bytes for FLTK.
#include "platform/fltk/fltk_icon.h"

#include <cstdint>

FltkIcon::FltkIcon(const ShellImage* sizes, size_t count) {
    for (size_t i = 0; i < count; ++i) Add(sizes[i]);
}

void FltkIcon::Add(const ShellImage& size) {
    if (size.pixels == nullptr || size.width <= 0 || size.height <= 0) return;
    const size_t count = static_cast<size_t>(size.width) * size.height;
    std::vector<unsigned char>& rgba = rgba_.emplace_back(count * 4);
    unsigned char* out = rgba.data();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = size.pixels[i];
        *out++ = static_cast<unsigned char>(p >> 16);
        *out++ = static_cast<unsigned char>(p >> 8);
        *out++ = static_cast<unsigned char>(p);
        *out++ = static_cast<unsigned char>(p >> 24);
    }
    owned_.push_back(std::make_unique<Fl_RGB_Image>(rgba.data(), size.width, size.height, 4));
    images_.push_back(owned_.back().get());
}
