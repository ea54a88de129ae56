// Pen lines: the exact pixels of the 5-pixel round-ended line, the thin
// line that leaves out its end point, and clipping of far-off lines.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "tests/support/pixel_helpers.h"
#include "platform/raster/raster.h"

namespace platform_test {
namespace {

constexpr uint32_t kRed = 0xFF0000;

std::vector<InkRun> WideRuns(int x0, int y0, int x1, int y1, int width = 5) {
    Surface s(32, 32);
    DrawLine(s, x0, y0, x1, y1, width, kRed, s.Bounds());
    return InkRuns(s, kRed);
}

// A pixel is drawn when its distance to the segment is at most 2.5, that
// is its squared distance at most 6.
TEST(WideLineTest, HorizontalLineHasRoundEnds) {
    const std::vector<InkRun> expected = {
        {8, 9, 21}, {9, 8, 22}, {10, 8, 22}, {11, 8, 22}, {12, 9, 21},
    };
    EXPECT_EQ(WideRuns(10, 10, 20, 10), expected);
    EXPECT_EQ(WideRuns(20, 10, 10, 10), expected);
}

TEST(WideLineTest, VerticalLineHasRoundEnds) {
    std::vector<InkRun> expected = {{8, 9, 11}};
    for (int y = 9; y <= 21; ++y) expected.push_back({y, 8, 12});
    expected.push_back({22, 9, 11});
    EXPECT_EQ(WideRuns(10, 10, 10, 20), expected);
}

TEST(WideLineTest, DiagonalLineTakesPixelsWithinTwoAndAHalf) {
    // Between the ends: |x - y| <= 3 (distance |x - y| / sqrt 2); at the
    // ends the discs around (10, 10) and (20, 20).
    const std::vector<InkRun> expected = {
        {8, 9, 11},   {9, 8, 12},   {10, 8, 13},  {11, 8, 14},  {12, 9, 15},
        {13, 10, 16}, {14, 11, 17}, {15, 12, 18}, {16, 13, 19}, {17, 14, 20},
        {18, 15, 21}, {19, 16, 22}, {20, 17, 22}, {21, 18, 22}, {22, 19, 21},
    };
    EXPECT_EQ(WideRuns(10, 10, 20, 20), expected);
    EXPECT_EQ(WideRuns(20, 20, 10, 10), expected);
}

// Width 4: pixels exactly 2 away, beside the line and beyond its ends, are in.
TEST(WideLineTest, PixelsAtExactlyHalfTheWidthAreDrawn) {
    const std::vector<InkRun> expected = {
        {8, 10, 20}, {9, 9, 21}, {10, 8, 22}, {11, 9, 21}, {12, 10, 20},
    };
    EXPECT_EQ(WideRuns(10, 10, 20, 10, 4), expected);
}

TEST(WideLineTest, ZeroLengthLineIsADisc) {
    const std::vector<InkRun> expected = {{8, 9, 11}, {9, 8, 12}, {10, 8, 12}, {11, 8, 12}, {12, 9, 11}};
    EXPECT_EQ(WideRuns(10, 10, 10, 10), expected);
}

std::vector<std::pair<int, int>> DrawnPoints(const Surface& s) {
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != 0) points.emplace_back(x, y);
    return points;
}

TEST(ThinLineTest, StepsAlongTheLongerAxisAndLeavesOutTheEnd) {
    using Points = std::vector<std::pair<int, int>>;
    struct Case {
        int x0, y0, x1, y1;
        Points expected;  // row by row
    };
    const Case cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {5, 2, 0, 0, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {3, 3, 3, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        for (int width : {0, 1}) {
            Surface s(8, 8);
            DrawLine(s, c.x0, c.y0, c.x1, c.y1, width, kRed, s.Bounds());
            EXPECT_EQ(DrawnPoints(s), c.expected);
        }
    }
}

// Far-off end points give, inside the surface, the pixels of a short line
// along the same course.
TEST(LineClipTest, FarEndsDrawTheSamePixelsAsNearOnes) {
    struct Case {
        int width;
        int far[4], near[4];
    };
    const Case cases[] = {
        {1, {-300000000, -100000000, 300000000, 100000000}, {0, 0, 60, 20}},
        {1, {-100000000, -300000000, 100000000, 300000000}, {0, 0, 20, 60}},
        {5, {-20000, 10, 20000, 10}, {-10, 10, 50, 10}},
        {5, {-1000000000, -1000000000, 1000000000, 1000000000}, {-10, -10, 50, 50}},
        {5, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-10, -10, 50, 50}},
        {7, {INT_MAX, 7, INT_MIN, 7}, {50, 7, -10, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " from " << c.far[0] << "," << c.far[1]);
        Surface far(32, 16), near(32, 16);
        DrawLine(far, c.far[0], c.far[1], c.far[2], c.far[3], c.width, kRed, far.Bounds());
        DrawLine(near, c.near[0], c.near[1], c.near[2], c.near[3], c.width, kRed, near.Bounds());
        EXPECT_FALSE(DrawnPoints(near).empty());
        EXPECT_TRUE(SamePixels(far, near));
    }
}

TEST(LineClipTest, ClipRectangleLimitsPixelsButNotTheirPlaces) {
    const CRect clip(5, 3, 14, 11);
    for (int width : {1, 5, 9}) {
        SCOPED_TRACE(width);
        Surface whole(20, 16), clipped(20, 16);
        DrawLine(whole, 1, 2, 17, 13, width, kRed, whole.Bounds());
        const CRect bounds = DrawLine(clipped, 1, 2, 17, 13, width, kRed, clip);
        EXPECT_EQ(bounds & clip, bounds);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(clipped.Pixel(x, y), clip.PtInRect({x, y}) ? whole.Pixel(x, y) : 0u) << x << "," << y;
    }
}

// Extreme arguments: nothing written outside (the sanitizer build checks
// every access) and the reported bounds stay on the surface.
TEST(LineClipTest, ExtremeArgumentsStayOnTheSurface) {
    const int values[] = {INT_MIN, INT_MIN + 1, -1000, -1, 0, 3, 9, 1000, INT_MAX - 1, INT_MAX};
    const int widths[] = {INT_MIN, 0, 1, 2, 5, 1 << 20, INT_MAX};
    Surface s(10, 10);
    const CRect clip(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    for (int x0 : values)
        for (int y1 : values)
            for (int width : widths) {
                const CRect r = DrawLine(s, x0, 5, 4, y1, width, kRed, clip);
                EXPECT_EQ(r & s.Bounds(), r);
                const CRect q = DrawLine(s, x0, y1, y1, x0, width, kRed, clip);
                EXPECT_EQ(q & s.Bounds(), q);
            }
    Surface filled(6, 6);
    DrawLine(filled, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, kRed, filled.Bounds());
    const std::vector<InkRun> everyRow = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {3, 0, 5}, {4, 0, 5}, {5, 0, 5}};
    EXPECT_EQ(InkRuns(filled, kRed), everyRow);
}

TEST(LineClipTest, MonochromeSurfaceTakesBlackForColouredPens) {
    Surface mono(8, 8, true);
    FillSurface(mono, mono.Bounds(), 0xFFFFFF, mono.Bounds());
    DrawLine(mono, 0, 4, 8, 4, 3, kRed, mono.Bounds());
    EXPECT_EQ(mono.Pixel(3, 4), 0u);
    EXPECT_EQ(mono.Pixel(3, 0), 0xFFFFFFu);
}

}  // namespace
}  // namespace platform_test
