// A window's pixels: the update region, resizing, what is waiting to be
// shown, and copies out that refresh only what changed.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "tests/support/pixel_helpers.h"
#include "platform/raster/raster.h"
#include "platform/window/window_surface.h"

namespace platform_test {
namespace {

using Rects = std::vector<CRect>;

TEST(InvalidateTest, ClipsDropsEmptiesAndKeepsNoRectInsideAnother) {
    WindowSurface ws(20, 10);
    ws.TakeUpdateRegion();
    EXPECT_FALSE(ws.NeedsPaint());
    ws.Invalidate(CRect(-5, -5, 5, 5));
    ws.Invalidate(CRect(30, 3, 40, 8));   // outside
    ws.Invalidate(CRect(4, 4, 4, 9));     // empty
    ws.Invalidate(CRect(1, 1, 3, 3));     // inside the first
    ws.Invalidate(CRect(12, 2, 14, 4));
    EXPECT_EQ(ws.UpdateRegion(), (Rects{{0, 0, 5, 5}, {12, 2, 14, 4}}));
    ws.Invalidate(CRect(0, 0, 15, 8));    // holds both
    EXPECT_EQ(ws.TakeUpdateRegion(), (Rects{{0, 0, 15, 8}}));
    EXPECT_FALSE(ws.NeedsPaint());
}

TEST(InvalidateTest, MoreThanEightRectanglesBecomeTheirBoundingBox) {
    WindowSurface ws(20, 10);
    ws.TakeUpdateRegion();
    Rects eight;
    for (int i = 0; i < 8; ++i) {
        eight.push_back(CRect(2 * i, i, 2 * i + 1, i + 1));
        ws.Invalidate(eight.back());
    }
    EXPECT_EQ(ws.UpdateRegion(), eight);
    ws.Invalidate(CRect(18, 0, 19, 1));
    EXPECT_EQ(ws.UpdateRegion(), (Rects{{0, 0, 19, 8}}));
}

TEST(ResizeTest, FirstSizeMakesEverythingNew) {
    WindowSurface ws;
    ws.Resize(6, 4);
    EXPECT_EQ(ws.UpdateRegion(), (Rects{{0, 0, 6, 4}}));
    EXPECT_EQ(ws.TakeUnpresented(), CRect(0, 0, 6, 4));
}

TEST(ResizeTest, KeepsTheSharedPixelsAndMarksOnlyTheNewParts) {
    WindowSurface ws(4, 3);
    ws.Pixels() = Patterned(4, 3, 0x11);
    ws.TakeUpdateRegion();
    ws.TakeUnpresented();

    ws.Resize(6, 5);
    EXPECT_EQ(ws.UpdateRegion(), (Rects{{4, 0, 6, 5}, {0, 3, 6, 5}}));
    EXPECT_EQ(ws.TakeUnpresented(), CRect(0, 0, 6, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(ws.Pixels().Pixel(x, y), x < 4 && y < 3 ? PatternPixel(x, y, 0x11) : 0u);

    ws.TakeUpdateRegion();
    ws.Invalidate(CRect(2, 1, 6, 5));
    ws.Resize(3, 2);  // the update region shrinks with the window
    EXPECT_EQ(ws.UpdateRegion(), (Rects{{2, 1, 3, 2}}));
    EXPECT_TRUE(ws.TakeUnpresented().IsRectEmpty());
    EXPECT_EQ(ws.Pixels().Pixel(2, 1), PatternPixel(2, 1, 0x11));
}

// A window made smaller keeps its pixels beyond the new edges, and drawing
// there still lands, as under a covering window; only what lies past the
// largest size so far is new when it grows again.
TEST(ResizeTest, KeepsPixelsForTheLargestSizeSoFar) {
    WindowSurface ws(6, 5);
    ws.Pixels() = Patterned(6, 5, 0x11);
    ws.TakeUpdateRegion();
    ws.TakeUnpresented();

    ws.Resize(2, 3);
    EXPECT_EQ(ws.Bounds(), CRect(0, 0, 2, 3));
    EXPECT_EQ(ws.KeptBounds(), CRect(0, 0, 6, 5));
    ws.Damaged(FillSurface(ws.Pixels(), CRect(1, 1, 5, 4), 0xABCDEF, ws.KeptBounds()));
    EXPECT_EQ(ws.TakeUnpresented(), CRect(1, 1, 2, 3)) << "only the client area is shown";
    Surface saved(6, 5);
    EXPECT_EQ(ws.CopyOut(saved, 0, 0, 6, 5, 0, 0), CRect(0, 0, 6, 5));
    EXPECT_EQ(saved.Pixel(4, 3), 0xABCDEFu) << "a copy out reaches the kept pixels";

    ws.Resize(0, 0);
    ws.Resize(8, 4);
    EXPECT_EQ(ws.KeptBounds(), CRect(0, 0, 8, 5));
    EXPECT_EQ(ws.UpdateRegion(), (Rects{{0, 0, 8, 4}})) << "growing from nothing renews all";
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t want = x >= 6 ? 0u
                                  : CRect(1, 1, 5, 4).PtInRect(CPoint(x, y)) ? 0xABCDEFu
                                                                             : PatternPixel(x, y, 0x11);
            EXPECT_EQ(ws.Pixels().Pixel(x, y), want) << x << ", " << y;
        }
}

TEST(DamagedTest, AccumulatesTheBoundsUntilTaken) {
    WindowSurface ws(10, 10);
    ws.TakeUnpresented();
    ws.Damaged(CRect(1, 1, 2, 2));
    ws.Damaged(CRect(3, 0, 4, 1));
    ws.Damaged(CRect(-9, 5, -1, 6));  // off the window
    EXPECT_EQ(ws.TakeUnpresented(), CRect(1, 0, 4, 2));
    EXPECT_TRUE(ws.TakeUnpresented().IsRectEmpty());
}

// A window with patterned pixels, copied out as the game saves its screen.
class CopyOutTest : public testing::Test {
protected:
    CopyOutTest() : ws(40, 30) { ws.Pixels() = Patterned(40, 30, 0x21); }

    // Draws on the window as a device context does.
    void Draw(const CRect& r, uint32_t pixel) {
        ws.Damaged(FillSurface(ws.Pixels(), r, pixel, ws.Bounds()));
    }

    WindowSurface ws;
};

TEST_F(CopyOutTest, RepeatedCopyRefreshesOnlyWhatChanged) {
    Surface saved(50, 40);
    EXPECT_EQ(ws.CopyOut(saved, 0, 0, 50, 40, 0, 0), CRect(0, 0, 40, 30));
    EXPECT_TRUE(ws.CopyOut(saved, 0, 0, 50, 40, 0, 0).IsRectEmpty());
    Draw(CRect(5, 6, 9, 8), 0xABCDEF);
    EXPECT_EQ(ws.CopyOut(saved, 0, 0, 50, 40, 0, 0), CRect(5, 6, 9, 8));
    EXPECT_EQ(saved.Pixel(5, 6), 0xABCDEFu);

    // The same at an offset: the changed part lands where it belongs.
    EXPECT_EQ(ws.CopyOut(saved, 3, 2, 30, 30, 1, 0), CRect(3, 2, 33, 32));
    Draw(CRect(10, 10, 12, 11), 0x123456);
    EXPECT_EQ(ws.CopyOut(saved, 3, 2, 30, 30, 1, 0), CRect(12, 12, 14, 13));
    EXPECT_EQ(saved.Pixel(12, 12), 0x123456u);
}

TEST_F(CopyOutTest, DestinationChangedOrReplacedGetsTheWholeCopy) {
    std::optional<Surface> saved(std::in_place, 50, 40);
    ws.CopyOut(*saved, 0, 0, 50, 40, 0, 0);
    FillSurface(*saved, CRect(0, 0, 2, 2), 0, saved->Bounds());
    EXPECT_EQ(ws.CopyOut(*saved, 0, 0, 50, 40, 0, 0), CRect(0, 0, 40, 30));
    EXPECT_EQ(saved->Pixel(1, 1), PatternPixel(1, 1, 0x21));

    saved.reset();
    saved.emplace(50, 40);  // a new surface at the same address
    EXPECT_EQ(ws.CopyOut(*saved, 0, 0, 50, 40, 0, 0), CRect(0, 0, 40, 30));
    EXPECT_EQ(saved->Pixel(1, 1), PatternPixel(1, 1, 0x21));
}

// Random drawing, resizing, destination writes and copy rectangles: every
// copy leaves the destination exactly as a whole copy would.
TEST_F(CopyOutTest, RefreshingGivesTheSameResultAsAWholeCopy) {
    struct Params {
        int dx, dy, w, h, sx, sy;
    };
    const Params params[] = {
        {0, 0, 64, 48, 0, 0}, {5, 3, 20, 20, 2, 7}, {-4, 2, 70, 70, 3, -5}, {0, 0, 10, 10, 30, 25},
    };
    std::mt19937 random(20240611);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto anyRect = [&] {
        const int x = below(60) - 8, y = below(50) - 8;
        return CRect(x, y, x + below(20), y + below(20));
    };
    Surface saved(64, 48);
    Params p = params[0];
    int partial = 0;
    for (int round = 0; round < 400; ++round) {
        switch (below(10)) {
            case 0: ws.Resize(1 + below(56), 1 + below(44)); break;
            case 1: FillSurface(saved, anyRect(), random() & 0xFFFFFF, saved.Bounds()); break;
            case 2: p = params[below(4)]; break;
            case 3:
                ws.Damaged(DrawLine(ws.Pixels(), below(60), below(50), below(60), below(50), 5,
                                    random() & 0xFFFFFF, ws.Bounds()));
                break;
            default: Draw(anyRect(), random() & 0xFFFFFF); break;
        }
        Surface expected = CopyOf(saved);
        const CRect whole = BlitSurface(expected, p.dx, p.dy, p.w, p.h, ws.Pixels(), p.sx, p.sy,
                                        RasterOp::Copy, expected.Bounds());
        const CRect written = ws.CopyOut(saved, p.dx, p.dy, p.w, p.h, p.sx, p.sy);
        ASSERT_TRUE(SamePixels(saved, expected)) << "round " << round;
        if (written != whole) ++partial;
    }
    EXPECT_GT(partial, 100);
}

}  // namespace
}  // namespace platform_test
