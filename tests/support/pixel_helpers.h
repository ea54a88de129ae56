// Helpers of the drawing tests: patterned surfaces, comparisons and the
// runs of drawn pixels row by row.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/raster/surface.h"

// Rectangles in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace platform_test {

// Every pixel different: its coordinates and a tag in the top byte of the colour.
inline uint32_t PatternPixel(int x, int y, uint32_t tag) {
    return ((tag & 0xFF) << 16) | ((static_cast<uint32_t>(y) & 0xFF) << 8) | (static_cast<uint32_t>(x) & 0xFF);
}

inline Surface Patterned(int width, int height, uint32_t tag) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.SetPixel(x, y, PatternPixel(x, y, tag));
    return s;
}

inline Surface CopyOf(const Surface& src) {
    Surface s(src.Width(), src.Height(), src.Monochrome());
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) s.SetPixel(x, y, src.Pixel(x, y));
    return s;
}

// The first pixel where the two differ, as a readable failure.
inline testing::AssertionResult SamePixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << "): " << std::hex << a.Pixel(x, y)
                       << " vs " << b.Pixel(x, y);
    return testing::AssertionSuccess();
}

// One row's drawn pixels, first to last inclusive.
struct InkRun {
    int y, first, last;
    bool operator==(const InkRun&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const InkRun& r) {
    return os << "row " << r.y << ": " << r.first << ".." << r.last;
}

// Rows of pixels equal to ink; a row whose ink is not one run fails the test.
inline std::vector<InkRun> InkRuns(const Surface& s, uint32_t ink) {
    std::vector<InkRun> runs;
    for (int y = 0; y < s.Height(); ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < s.Width(); ++x) {
            if (s.Pixel(x, y) != ink) continue;
            if (first < 0) first = x;
            last = x;
            ++count;
        }
        if (count == 0) continue;
        EXPECT_EQ(count, last - first + 1) << "row " << y << " is not one run";
        runs.push_back({y, first, last});
    }
    return runs;
}

}  // namespace platform_test
