// Converts an icon to RGBA bytes for FLTK.
#include "platform/fltk/fltk_icon.h"

#include <cstdint>

// Unpacks each 32-bit pixel, alpha in the top byte, into R, G, B, A bytes: 0x80112233 becomes 11
// 22 33 80.
FltkIcon::FltkIcon(const ShellImage& icon) {
    if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0) return;
    const size_t count = static_cast<size_t>(icon.width) * icon.height;
    rgba_.resize(count * 4);
    unsigned char* out = rgba_.data();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = icon.pixels[i];
        *out++ = static_cast<unsigned char>(p >> 16);
        *out++ = static_cast<unsigned char>(p >> 8);
        *out++ = static_cast<unsigned char>(p);
        *out++ = static_cast<unsigned char>(p >> 24);
    }
    // The image points into rgba_ without copying, so that buffer must stay unchanged while the
    // image lives.
    image_ = std::make_unique<Fl_RGB_Image>(rgba_.data(), icon.width, icon.height, 4);
}
