// Picture copies, cuts, pastes and comparisons.
#include "tests/support/picture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/resources/resources.h"

namespace gametest {

// Moves pixels between surfaces and flat row-by-row arrays, so that tests can assemble an expected
// image and compare it. Snapshot and Resource produce pictures, Crop and Paste recombine them, and
// Difference reports a mismatch as text. Crop does not clip, so its rectangle must lie inside the
// picture; Paste does.
Picture Picture::Crop(const CRect& r) const {
    Picture out{r.Width(), r.Height(), {}};
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.pixels.push_back(At(x, y));
    return out;
}

void Picture::Paste(const Picture& from, int x, int y) {
    for (int row = 0; row < from.height; ++row) {
        const int ty = y + row;
        // Parts outside the target are skipped, not shifted: pasted at x = -2, a picture shows
        // from its column 2 on.
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < from.width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            pixels[static_cast<size_t>(ty) * width + tx] = from.At(col, row);
        }
    }
}

Picture Snapshot(const Surface& surface) {
    Picture out{surface.Width(), surface.Height(), {}};
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // Row y starts at index y * width, the layout that At relies on.
    for (int y = 0; y < out.height; ++y)
        surface.ReadPixels(0, y, out.width, out.pixels.data() + static_cast<ptrdiff_t>(y) * out.width);
    return out;
}

Picture Resource(const char* name) {
    const BitmapResult loaded = LoadBitmapResource(name);
    // EXPECT, not ASSERT, because a fatal assertion cannot return from a function with a result.
    EXPECT_TRUE(loaded.ok()) << name << ": " << loaded.error;
    return Snapshot(loaded.pixels);
}

std::string Difference(const Picture& actual, const Picture& expected) {
    char text[160];
    if (actual.width != expected.width || actual.height != expected.height) {
        std::snprintf(text, sizeof text, "size %dx%d, expected %dx%d", actual.width,
                      actual.height, expected.width, expected.height);
        return text;
    }
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y) && differing++ == 0) firstX = x, firstY = y;
    if (differing == 0) return "";
    std::snprintf(text, sizeof text, "%d pixels differ, first at (%d, %d): %06X, expected %06X",
                  differing, firstX, firstY, actual.At(firstX, firstY),
                  expected.At(firstX, firstY));
    return text;
}

}  // namespace gametest
