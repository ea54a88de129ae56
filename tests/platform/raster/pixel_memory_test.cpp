// Pixel memory: the free-space bookkeeping behind the region of large
// pages, and the blocks handed out from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/raster/extent_list.h"
#include "platform/raster/pixel_memory.h"

namespace {

// One step on a region of 10 units: take `units` (expecting `offset`, or
// a refusal when it is -1) or give back the block at `offset`.
enum StepKind { kTake, kGive };
struct Step {
    StepKind what;
    size_t units;
    long offset;
};

TEST(ExtentListTest, TakesTheLowestFitAndJoinsWhatIsGivenBack) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t freeAfter;
    } cases[] = {
        {"side by side from the start", {{kTake, 3, 0}, {kTake, 4, 3}, {kTake, 3, 7}}, 0},
        {"too long, or nothing", {{kTake, 11, -1}, {kTake, 0, -1}, {kTake, 10, 0}}, 0},
        {"a gap is filled first",
         {{kTake, 3, 0}, {kTake, 3, 3}, {kGive, 3, 0}, {kTake, 2, 0}, {kTake, 2, 6}}, 3},
        {"a gap too short is passed", {{kTake, 2, 0}, {kTake, 2, 2}, {kGive, 2, 0}, {kTake, 3, 4}}, 5},
        // 0-2 and 6-8 given back, then 3-5 between them: all 10 in one extent.
        {"both neighbours join",
         {{kTake, 3, 0}, {kTake, 3, 3}, {kTake, 3, 6}, {kGive, 3, 0}, {kGive, 3, 6}, {kGive, 3, 3},
          {kTake, 10, 0}},
         0},
        {"joins the free end", {{kTake, 4, 0}, {kTake, 4, 4}, {kGive, 4, 4}, {kTake, 6, 4}}, 0},
        {"full, then room again", {{kTake, 10, 0}, {kTake, 1, -1}, {kGive, 10, 0}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtentList list(10);
        for (const Step& s : c.steps) {
            if (s.what == kGive) {
                list.Give(static_cast<size_t>(s.offset), s.units);
                continue;
            }
            const std::optional<size_t> got = list.Take(s.units);
            if (s.offset < 0) {
                EXPECT_FALSE(got.has_value()) << s.units;
            } else {
                ASSERT_TRUE(got.has_value()) << s.units;
                EXPECT_EQ(*got, static_cast<size_t>(s.offset)) << s.units;
            }
        }
        EXPECT_EQ(list.FreeUnits(), c.freeAfter);
    }
}

// Sizes of a window's pixels, a screen-sized copy, and one too large for
// any shared region.
constexpr size_t kBlockSizes[] = {548 * 370 * 4, 548 * 1080 * 4, 700 * 1024, 9u << 20};

TEST(PixelMemoryTest, LargeBlocksDoNotOverlapAndComeBackZeroed) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<unsigned char*> blocks;
        for (size_t bytes : kBlockSizes) {
            auto* block = static_cast<unsigned char*>(AllocateZeroedPixels(bytes));
            ASSERT_NE(block, nullptr) << bytes;
            // Zero even where an earlier round wrote.
            for (size_t i = 0; i < bytes; i += 997) ASSERT_EQ(block[i], 0) << bytes << " at " << i;
            ASSERT_EQ(block[bytes - 1], 0) << bytes;
            std::memset(block, 0xA0 + static_cast<int>(blocks.size()), bytes);
            blocks.push_back(block);
        }
        for (size_t b = 0; b < blocks.size(); ++b) {
            const size_t bytes = kBlockSizes[b];
            const unsigned char mark = static_cast<unsigned char>(0xA0 + b);
            EXPECT_EQ(blocks[b][0], mark);
            EXPECT_EQ(blocks[b][bytes - 1], mark);
        }
        // Given back in another order than taken, so that extents join.
        for (size_t b : {1u, 0u, 3u, 2u}) FreeZeroedPixels(blocks[b], kBlockSizes[b]);
    }
}

// The flags of the mapping that holds `address`, from /proc/self/smaps.
std::string MappingFlags(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') inside = from <= at && at < to;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return "";
}

TEST(PixelMemoryTest, AWindowsPixelsLieWhereLargePagesMayBackThem) {
#ifndef __linux__
    GTEST_SKIP() << "large pages for pixels are taken on Linux only";
#endif
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this system has no large pages for programs";
    const size_t bytes = kBlockSizes[0];
    void* block = AllocateZeroedPixels(bytes);
    ASSERT_NE(block, nullptr);
    const std::string flags = MappingFlags(block);
    FreeZeroedPixels(block, bytes);
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

}  // namespace
