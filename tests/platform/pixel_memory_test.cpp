// Pixel memory: blocks handed out, written and given back come back zeroed
// and apart, whether mapped or from the heap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pixel_memory.h"

namespace {

// Sizes of a window's pixels, a screen-sized copy, a large one, and one
// small enough for the heap.
constexpr size_t kBlockSizes[] = {548 * 370 * 4, 548 * 1080 * 4, 9u << 20, 60 * 60 * 4};

TEST(PixelMemoryTest, BlocksDoNotOverlapAndComeBackZeroed) {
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
        // Given back in another order than taken, so that the next round
        // may be handed memory this one wrote.
        for (size_t b : {1u, 0u, 3u, 2u}) FreeZeroedPixels(blocks[b], kBlockSizes[b]);
    }
}

}  // namespace
