// Block transfers and fills: the three operations bit by bit, the
// monochrome destination rule, clipping against everything, and copies
// within one surface.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/support/pixel_helpers.h"
#include "platform/raster/raster.h"

namespace platform_test {
namespace {

// Checks rectangle arithmetic first, then blits and fills, both by the rectangle they return and
// by the pixels they leave behind. The clipping test compares the returned rectangle with the
// expected one, then uses it to decide which pixels must hold source values and which must still
// hold the starting pattern. The surface's version number is a further witness, since it has to
// stay put when nothing was written. Surfaces are local to their test, so no test depends on
// another having run.
constexpr uint32_t kWhite = 0xFFFFFF;

// Both operators are tried with the operands in either order. An intersection without area must
// equal the default rectangle: 0..10 and 10..20 meet only at x = 10 and give {}. A union skips an
// operand without area, so {30, 30, 30, 40} does not stretch the result, and two such operands
// give {}.
TEST(RectTest, IntersectionAndUnion) {
    struct Case {
        CRect a, b, both, either;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},   // touching edges only
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {30, 30, 30, 40}, {}, {0, 0, 10, 10}},  // empty side ignored
        {{5, 5, 5, 5}, {-3, -3, -3, 8}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a & c.b, c.both);
        EXPECT_EQ(c.b & c.a, c.both);
        EXPECT_EQ(c.a | c.b, c.either);
        EXPECT_EQ(c.b | c.a, c.either);
    }
}

TEST(BlitTest, OperationsCombineBitwiseAndMonochromeKeepsOnlyWhite) {
    struct Case {
        RasterOp op;
        bool mono;
        uint32_t dst, src, expected;
    };
    // For the top byte, 0xF0 And 0x33 is 0x30 and 0xF0 Or 0x33 is 0xF3. In the mono rows the
    // result is 0 or kWhite whatever the source: Or of 0x00FF00 onto black stays black.
    const Case cases[] = {
        {RasterOp::Copy, false, 0xF0F00F, 0x33CC3C, 0x33CC3C},
        {RasterOp::And, false, 0xF0F00F, 0x33CC3C, 0x30C00C},
        {RasterOp::Or, false, 0xF0F00F, 0x33CC3C, 0xF3FC3F},
        {RasterOp::Copy, true, 0, kWhite, kWhite},
        {RasterOp::Copy, true, kWhite, 0xFFFFFE, 0},  // nearly white is black
        {RasterOp::Copy, true, kWhite, 0x123456, 0},
        {RasterOp::And, true, kWhite, kWhite, kWhite},
        {RasterOp::And, true, kWhite, 0xFF0000, 0},
        {RasterOp::Or, true, 0, 0x00FF00, 0},
        {RasterOp::Or, true, 0, kWhite, kWhite},
        {RasterOp::Or, true, kWhite, 0, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dst << " op " << static_cast<int>(c.op)
                                        << " " << c.src << (c.mono ? " mono" : ""));
        Surface dst(1, 1, c.mono), src(1, 1);
        dst.SetPixel(0, 0, c.dst);
        src.SetPixel(0, 0, c.src);
        // The pixel counts as written even where its value stays the same, as when black is
        // combined by Or onto white.
        EXPECT_EQ(BlitSurface(dst, 0, 0, 1, 1, src, 0, 0, c.op, dst.Bounds()), CRect(0, 0, 1, 1));
        EXPECT_EQ(dst.Pixel(0, 0), c.expected);
    }
}

// Each case: destination 8 x 6, source 3 x 3; the rectangle written, every
// pixel in it copied from the right source pixel, every other untouched.
TEST(BlitTest, ClipsToClipDestinationAndSource) {
    struct Case {
        int dx, dy, w, h, sx, sy;
        CRect clip, written;
    };
    const CRect all(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // In the second row, destination columns 2 to 5 would read source columns -1 to 2, so writing
    // starts at column 3; source rows 1 and 2 land on rows 2 and 3. Several of the extreme rows
    // have sums such as dx + w that do not fit in an int. The last one must still land exactly:
    // its right edge is INT_MIN + 5 + INT_MAX = 4.
    const Case cases[] = {
        {2, 2, 3, 3, 0, 0, all, {2, 2, 5, 5}},
        {2, 2, 4, 4, -1, 1, all, {3, 2, 6, 4}},  // source partly outside
        {2, 2, 4, 4, -1, 1, {0, 0, 4, 3}, {3, 2, 4, 3}},
        {-2, -1, 4, 4, 0, 0, all, {0, 0, 1, 2}},  // off the top-left corner
        {6, 4, 3, 3, 0, 0, all, {6, 4, 8, 6}},    // off the bottom-right corner
        {2, 2, 3, 3, 0, 0, {2, 2, 2, 9}, {}},    // empty clip
        {2, 2, 0, 3, 0, 0, all, {}},
        {2, 2, -3, 3, 0, 0, all, {}},
        {0, 0, INT_MAX, INT_MAX, 0, 0, all, {0, 0, 3, 3}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, all, {}},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, all, {}},
        {-1, -1, INT_MAX, INT_MAX, INT_MIN, INT_MIN, all, {}},
        {0, 0, INT_MAX, INT_MAX, INT_MAX - 1, 0, all, {}},
        {INT_MIN + 5, 1, INT_MAX, 2, INT_MIN + 3, 0, all, {2, 1, 4, 3}},
    };
    const Surface src = Patterned(3, 3, 0x01);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.w << "x" << c.h << " from "
                                        << c.sx << "," << c.sy);
        Surface dst = Patterned(8, 6, 0x02);
        const uint64_t before = dst.Version();
        const CRect written = BlitSurface(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, RasterOp::Copy, c.clip);
        EXPECT_EQ(written, c.written);
        // The version must move exactly when something was written, so a fully clipped blit leaves
        // it alone.
        EXPECT_EQ(dst.Version() != before, !written.IsRectEmpty());
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Worked out in 64 bits because dx and sx come close to INT_MIN: in the last case
                // x = 2 gives 2 - (INT_MIN + 5) + (INT_MIN + 3) = 0.
                const uint32_t expected = written.PtInRect({x, y})
                                              ? src.Pixel(static_cast<int>(int64_t{x} - c.dx + c.sx),
                                                          static_cast<int>(int64_t{y} - c.dy + c.sy))
                                              : PatternPixel(x, y, 0x02);
                ASSERT_EQ(dst.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(BlitTest, CopiesWithinOneSurfaceReadTheSourceBeforeWritingIt) {
    // Each shift is smaller than the 4 x 4 block, so source and destination always overlap. The
    // directions differ because a fixed copying order would overwrite pixels it has yet to read
    // for some of them.
    const int shifts[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 2}, {-2, -1}, {3, -1}};
    for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Or}) {
        for (const auto& shift : shifts) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(op) << ": " << shift[0] << "," << shift[1]);
            Surface s = Patterned(7, 6, 0x35);
            Surface expected = CopyOf(s);
            const Surface before = CopyOf(s);
            // The reference result reads from a separate surface, where overlap cannot arise; the
            // blit within `s` has to match it.
            BlitSurface(expected, 1 + shift[0], 1 + shift[1], 4, 4, before, 1, 1, op, expected.Bounds());
            BlitSurface(s, 1 + shift[0], 1 + shift[1], 4, 4, s, 1, 1, op, s.Bounds());
            EXPECT_TRUE(SamePixels(s, expected));
        }
    }
}

TEST(FillTest, FillsTheClippedRectangleOnly) {
    Surface s(5, 4);
    EXPECT_EQ(FillSurface(s, CRect(-3, 1, 9, 3), 0xABCDEF, CRect(1, 0, 4, 9)), CRect(1, 1, 4, 3));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.Pixel(x, y), (x >= 1 && x < 4 && y >= 1 && y < 3) ? 0xABCDEFu : 0u);
    const uint64_t before = s.Version();
    // This rectangle ends left of the surface, so the fill returns an empty rectangle and the
    // version stays as it was.
    EXPECT_EQ(FillSurface(s, CRect(INT_MIN, INT_MIN, -1, INT_MAX), 1, s.Bounds()), CRect());
    EXPECT_EQ(s.Version(), before);

    Surface mono(2, 1, true);
    FillSurface(mono, CRect(0, 0, 1, 1), kWhite, mono.Bounds());
    FillSurface(mono, CRect(1, 0, 2, 1), 0xFF0000, mono.Bounds());
    EXPECT_EQ(mono.Pixel(0, 0), kWhite);
    EXPECT_EQ(mono.Pixel(1, 0), 0u);
}

}  // namespace
}  // namespace platform_test
