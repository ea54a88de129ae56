// Pixel storage: zeroed pixels from both allocators, empty surfaces and
// the version numbers that copies rely on.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "platform/raster/pixel_memory.h"
#include "platform/raster/surface.h"

namespace {

TEST(SurfaceTest, SmallAndMappedSurfacesStartBlackAndAreWritable) {
    // The second needs more than the mapping threshold.
    static_assert(size_t{4} * 512 * 512 >= kMappedPixelBytes);
    for (auto [w, h] : {std::pair{3, 2}, std::pair{512, 512}}) {
        SCOPED_TRACE(w);
        Surface s(w, h);
        ASSERT_FALSE(s.Empty());
        EXPECT_EQ(s.Bounds(), CRect(0, 0, w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(s.Pixel(x, y), 0u);
        s.SetPixel(w - 1, h - 1, 0x123456);
        EXPECT_EQ(s.Row(h - 1)[w - 1], 0x123456u);
    }
}

// A screen-sized picture of which only a window's worth is ever written
// keeps the rest out of memory only if its rows do not share pages.
TEST(SurfaceTest, LongMappedRowsStartOnTheirOwnPageWhenThatWastesLittle) {
    struct Case {
        int w, h, stride;
    } cases[] = {
        {1920, 1080, 2048},  // 7680 bytes a row: padded by a sixteenth
        {3840, 2160, 4096},
        {1366, 768, 1366},   // padding would add half as much again
        {1024, 768, 1024},   // exactly a page already
        {548, 370, 548},     // shorter than a page
        {1920, 4, 1920},     // too small to be mapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Surface s(c.w, c.h);
        ASSERT_FALSE(s.Empty());
        EXPECT_EQ(s.Stride(), c.stride);
        s.SetPixel(c.w - 1, 0, 0xABCDEF);
        EXPECT_EQ(s.Pixel(0, 1), 0u) << "a row's end spilled into the next row";
        EXPECT_EQ(s.Row(1) - s.Row(0), c.stride);
    }
}

TEST(SurfaceTest, SizesBelowOnePixelGiveAnEmptySurface) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 7}, std::pair{-4, -4}}) {
        Surface s(w, h);
        EXPECT_TRUE(s.Empty());
        EXPECT_TRUE(s.Bounds().IsRectEmpty());
    }
}

TEST(SurfaceTest, VersionsNeverRepeatAcrossSurfacesTouchesAndReuse) {
    std::set<uint64_t> seen;
    std::optional<Surface> slot;
    for (int i = 0; i < 3; ++i) {
        slot.emplace(4, 4);  // the same address each time
        EXPECT_TRUE(seen.insert(slot->Version()).second);
        slot->Touch();
        EXPECT_TRUE(seen.insert(slot->Version()).second);
        slot.reset();
    }
    Surface a(2, 2), b(3, 3);
    EXPECT_TRUE(seen.insert(a.Version()).second);
    EXPECT_TRUE(seen.insert(b.Version()).second);
    a = std::move(b);  // new pixels at a's address
    EXPECT_TRUE(seen.insert(a.Version()).second);
    EXPECT_EQ(a.Width(), 3);
    EXPECT_TRUE(b.Empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

}  // namespace
