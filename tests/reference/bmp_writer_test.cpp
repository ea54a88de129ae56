// The replay tool's bitmap writer: its header, bottom-up rows padded to
// four bytes, and a round trip through the program's own decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/resources/image_decode.h"
#include "tools/replay/bmp_writer.h"

namespace {

uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(ReplayBitmap, HeaderAndRowsOfAnOddWidth) {
    Surface s(3, 2);
    s.SetPixel(0, 0, 0x112233);
    s.SetPixel(2, 0, 0xFF0000);
    s.SetPixel(0, 1, 0x0000FF);
    s.SetPixel(1, 1, 0x00FF00);
    const std::vector<unsigned char> file = EncodeBmp24(s);

    const size_t row = 12;  // 3 pixels x 3 bytes, padded to 12
    ASSERT_EQ(file.size(), 54 + 2 * row);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), file.size());
    EXPECT_EQ(Le32(file, 10), 54u);
    EXPECT_EQ(Le32(file, 14), 40u);
    EXPECT_EQ(Le32(file, 18), 3u);
    EXPECT_EQ(Le32(file, 22), 2u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(Le32(file, 30), 0u);
    // The bottom row comes first, each pixel blue, green, red.
    const std::vector<unsigned char> rows(file.begin() + 54, file.end());
    const std::vector<unsigned char> expected = {
        0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0,         // y 1
        0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0,  // y 0
    };
    EXPECT_EQ(rows, expected);
}

TEST(ReplayBitmap, TheDecoderReadsBackEveryPixel) {
    for (int width : {1, 2, 3, 4, 5, 548}) {
        Surface s(width, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < width; ++x) s.SetPixel(x, y, static_cast<uint32_t>(x * 2654435761u + y * 40503u) & 0xFFFFFF);
        const std::vector<unsigned char> file = EncodeBmp24(s);
        const BitmapResult back = DecodeBmp(file);
        ASSERT_TRUE(back.ok()) << back.error;
        ASSERT_EQ(back.pixels.Width(), width);
        ASSERT_EQ(back.pixels.Height(), 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(back.pixels.Pixel(x, y), s.Pixel(x, y)) << width << ": " << x << ", " << y;
    }
}

}  // namespace
