// Packed bitmaps, as Windows keeps bitmap resources (info header, colour
// table and rows, no file header): the same pixels as the file they come
// from, rows found after the colour table, and clear errors when cut short.
#include <gtest/gtest.h>

#include "platform/resources/image_decode.h"
#include "tests/platform/resources/image_decode_files.h"

namespace {

using testfiles::Bytes;

const std::vector<uint32_t> k3x2 = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};

Bytes Packed(const Bytes& file) { return Bytes(file.begin() + testfiles::bmp::kHeaderSize, file.end()); }

BitmapResult DecodePacked(const Bytes& dib) { return DecodeChecked(CheckPackedDib(dib)); }

TEST(CheckPackedDib, DecodesAsTheFileItCameFrom) {
    struct Case {
        int bits;
        bool topDown;
    };
    for (const Case c : {Case{24, false}, Case{24, true}, Case{32, false}, Case{32, true}}) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.topDown ? " bits top down" : " bits bottom up"));
        const Bytes file = testfiles::MakeBmp(3, 2, k3x2, c.bits, c.topDown);
        const BitmapResult fromFile = DecodeBmp(file);
        const BitmapResult packed = DecodePacked(Packed(file));
        ASSERT_TRUE(packed.ok()) << packed.error;
        ASSERT_EQ(packed.pixels.Width(), 3);
        ASSERT_EQ(packed.pixels.Height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(packed.pixels.Pixel(x, y), fromFile.pixels.Pixel(x, y));
    }
}

// A true-colour bitmap may still carry a colour table; its rows follow it.
TEST(CheckPackedDib, RowsStartAfterTheColourTable) {
    const Bytes file = testfiles::MakeBmp(3, 2, k3x2);
    Bytes dib = testfiles::InfoHeader(3, 2, 24, 2);
    dib.insert(dib.end(), 8, 0x77);  // two table entries, not pixels
    dib.insert(dib.end(), file.begin() + 54, file.end());
    const BitmapResult r = DecodePacked(dib);
    ASSERT_TRUE(r.ok()) << r.error;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.pixels.Pixel(i % 3, i / 3), k3x2[i]) << i;
}

TEST(CheckPackedDib, RefusesWhatIsCutShortOrNotPacked) {
    const Bytes dib = Packed(testfiles::MakeBmp(3, 2, k3x2));
    Bytes withTable = dib;
    testfiles::Put32(withTable, 32, 1000);  // a colour table far longer than the data
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "bitmap: bitmap of 0 bytes is too short for its header"},
        {"half a header", Bytes(dib.begin(), dib.begin() + 20),
         "bitmap: bitmap of 20 bytes is too short for its header"},
        {"last row cut", Bytes(dib.begin(), dib.end() - 1),
         "bitmap: pixel data truncated: 24 bytes needed, 23 present"},
        {"colour table past the end", withTable, "bitmap: pixel data offset 4040 lies past the end of the file"},
        {"a whole file", testfiles::MakeBmp(3, 2, k3x2), "bitmap: header runs past the end of the file"},
    };
    for (const Case& c : cases) {
        const BitmapCheck r = CheckPackedDib(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.what;
    }
}

}  // namespace
