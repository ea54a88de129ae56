// Surfaces stored as written: every drawing operation, into them and from
// them, gives the pixels that a wholly stored surface gives, while only the
// columns and rows written are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "platform/raster/pixel_memory.h"
#include "platform/raster/raster.h"

namespace {

std::vector<uint32_t> AllPixels(const Surface& s) {
    std::vector<uint32_t> out(static_cast<size_t>(s.Width()) * s.Height());
    for (int y = 0; y < s.Height(); ++y) s.ReadPixels(0, y, s.Width(), out.data() + static_cast<size_t>(y) * s.Width());
    return out;
}

// One random drawing operation, done the same way to `into` (and, for a
// copy within one surface, from it).
struct RandomOp {
    std::mt19937& rng;
    const Surface& other;

    int Coord(int size) { return std::uniform_int_distribution<int>(-size / 4, size + size / 4)(rng); }
    uint32_t Colour() { return std::uniform_int_distribution<uint32_t>(0, 0xFFFFFF)(rng); }

    // Operations whose columns reach about `reach` from the left edge.
    std::function<void(Surface&)> Next(int w, int h, int reach) {
        const int x = Coord(reach), y = Coord(h), x2 = Coord(w), y2 = Coord(h);
        const int bw = Coord(reach) / 2 + 1, bh = Coord(h) / 2 + 1;
        const uint32_t colour = Colour();
        const RasterOp op = static_cast<RasterOp>(std::uniform_int_distribution<int>(0, 2)(rng));
        const int pen = std::uniform_int_distribution<int>(1, 7)(rng);
        const CRect clip(Coord(w) / 2, Coord(h) / 2, w, h);
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
            case 0: return [=](Surface& s) { FillSurface(s, CRect(x, y, x + bw, y + bh), colour, clip); };
            case 1: return [=, this](Surface& s) { BlitSurface(s, x, y, bw, bh, other, x2, y2, op, clip); };
            case 2: return [=](Surface& s) { BlitSurface(s, x, y, bw, bh, s, x2, y2, op, clip); };
            case 3: return [=](Surface& s) { DrawLine(s, x, y, x2, y2, pen, colour, clip); };
            default:
                return [=](Surface& s) {
                    if (x >= 0 && x < w && y >= 0 && y < h) s.SetPixel(x, y, colour);
                };
        }
    }
};

TEST(AsWrittenStorage, EveryOperationGivesTheWholeSurfacesPixels) {
    struct Case {
        int w, h;
        bool mono;
        int steps;
    } cases[] = {{37, 23, false, 400}, {37, 23, true, 200}, {700, 420, false, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.mono ? " mono" : ""));
        std::mt19937 rng(c.w * 31 + c.mono);
        Surface source(c.w / 2 + 3, c.h / 2 + 3);
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x) source.SetPixel(x, y, (x * 0x10203u + y * 0x30201u) & 0xFFFFFF);
        Surface whole(c.w, c.h, c.mono), written(c.w, c.h, c.mono, SurfaceStorage::AsWritten);
        RandomOp ops{rng, source};
        for (int step = 0; step < c.steps; ++step) {
            // Reaching farther right step by step, so that the storage widens often.
            const auto op = ops.Next(c.w, c.h, std::max(4, c.w * (step + 1) / c.steps));
            op(whole);
            op(written);
            ASSERT_EQ(AllPixels(written), AllPixels(whole)) << "after step " << step;
            // Reading from it, into a wholly stored surface, agrees too.
            Surface a(c.w, c.h), b(c.w, c.h);
            const int sx = step % c.w, sy = step % c.h;
            BlitSurface(a, 1, 2, c.w, c.h, whole, sx, sy, RasterOp::Copy, a.Bounds());
            BlitSurface(b, 1, 2, c.w, c.h, written, sx, sy, RasterOp::Copy, b.Bounds());
            ASSERT_EQ(AllPixels(b), AllPixels(a)) << "reading after step " << step;
        }
    }
}

// A screen-sized picture of which a window's worth is written keeps that
// much, in rows no wider; a later write farther right widens it and keeps
// what was there.
TEST(AsWrittenStorage, KeepsOnlyWhatWasWrittenAndWidensKeepingIt) {
    Surface s(1920, 1080, false, SurfaceStorage::AsWritten);
    ASSERT_FALSE(s.Empty());
    EXPECT_EQ(s.StoredColumns(0), 0);
    EXPECT_EQ(s.Pixel(1919, 1079), 0u);

    ASSERT_EQ(FillSurface(s, CRect(0, 0, 548, 370), 0x123456, s.Bounds()), CRect(0, 0, 548, 370));
    EXPECT_EQ(s.StoredColumns(0), 548);
    EXPECT_EQ(s.Stride(), 548);
    EXPECT_EQ(s.StoredColumns(370), 0) << "rows below the written ones are not kept";
    EXPECT_EQ(s.Pixel(548, 0), 0u);

    s.SetPixel(1000, 500, 0xABCDEF);
    EXPECT_GT(s.StoredColumns(500), 1000);
    EXPECT_EQ(s.Pixel(1000, 500), 0xABCDEFu);
    EXPECT_EQ(s.Pixel(547, 369), 0x123456u);
    EXPECT_EQ(s.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(s.Pixel(600, 100), 0u);
}

// Memory for the first written pixels that cannot be had: nothing is
// written, nothing is said to be, and the picture still reads black.
TEST(AsWrittenStorage, AWriteWithoutMemoryWritesNothing) {
    Surface s(800, 600, false, SurfaceStorage::AsWritten);
    LimitPixelAllocations(0);
    const CRect wrote = FillSurface(s, CRect(0, 0, 100, 100), 0xFFFFFF, s.Bounds());
    s.SetPixel(5, 5, 0xFFFFFF);
    LimitPixelAllocations(-1);
    EXPECT_TRUE(wrote.IsRectEmpty());
    EXPECT_EQ(s.Pixel(5, 5), 0u);
    EXPECT_EQ(s.StoredColumns(5), 0);
}

}  // namespace
