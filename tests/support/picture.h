// Pictures for the game tests: copies of a window's client pixels or of a
// built-in bitmap, cut and pasted by rectangle and compared pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/surface.h"

namespace gametest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top down

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Picture&) const = default;

    // The part inside r (which must lie inside the picture).
    Picture Crop(const CRect& r) const;
    // Copies all of `from` with its top-left corner at (x, y), clipped.
    void Paste(const Picture& from, int x, int y);
};

Picture Snapshot(const Surface& surface);
// A built-in bitmap by name; fails the running test when it is missing.
Picture Resource(const char* name);

// "" when equal, else the size difference or the first differing pixel and
// how many differ, for failure messages.
std::string Difference(const Picture& actual, const Picture& expected);

constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}

}  // namespace gametest
