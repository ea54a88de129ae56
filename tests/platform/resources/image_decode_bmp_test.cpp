// The bitmap decoder: bottom-up and top-down rows, 24 and 32 bits, row
// padding, and a clear error instead of a crash for every malformed file.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/resources/image_decode.h"
#include "tests/platform/resources/image_decode_files.h"

namespace {

using testfiles::Bytes;

// Feeds bitmap files held in memory to DecodeBmp and checks either the pixels or the error text.
// One file is spelled out by hand and anchors the rest, which come from MakeBmp and are then
// patched or cut. Valid files go through ExpectPixels, which compares against colours listed row
// by row from the top, however the file stores them. Refused files must give a message starting
// with "bitmap: ", and the malformed ones must also leave the surface empty.
const std::vector<uint32_t> k3x2 = {0xFF0000, 0x00FF00, 0x0000FF,   // top row
                                    0x123456, 0xFFFFFF, 0x000000};  // bottom row

// The size is asserted before any pixel is read, so a wrong size ends this helper instead of
// reading outside the surface. A failed ASSERT returns from the helper only, and the calling test
// goes on.
void ExpectPixels(const Surface& s, int width, int height, const std::vector<uint32_t>& pixels) {
    ASSERT_EQ(s.Width(), width);
    ASSERT_EQ(s.Height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(s.Pixel(x, y), pixels[y * width + x]) << "at " << x << "," << y;
}

// Written out byte by byte, independent of the test's file builder.
TEST(DecodeBmp, ReadsA3x2BottomUpFileByteForByte) {
    // Three 24-bit pixels take 9 bytes, padded to 12, so two rows take 24 and the file is 54 + 24
    // = 78 bytes. Padding of 0xEE would show as a wrong colour if it were read as pixels, while
    // zeros could pass for black.
    const Bytes file = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header: size 78, pixels at 54
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,             // header size, width 3, height 2
        1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0,            // planes 1, 24 bits, BI_RGB, image size
        0x10, 0x17, 0, 0, 0x10, 0x17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // bottom row first, blue-green-red bytes, three bytes of padding
        0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xEE, 0xEE, 0xEE,
        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xEE, 0xEE, 0xEE,
    };
    const BitmapResult r = DecodeBmp(file);
    ASSERT_TRUE(r.ok()) << r.error;
    ExpectPixels(r.pixels, 3, 2, k3x2);
    // Ties the builder used by the other tests to the handwritten layout, at least in length.
    EXPECT_EQ(testfiles::MakeBmp(3, 2, k3x2).size(), file.size());
}

// At width 3 both depths give 12-byte rows: 9 bytes and 3 of padding at 24 bits, 3 x 4 with no
// padding at 32.
TEST(DecodeBmp, TopDownAnd32BitFilesGiveTheSamePixels) {
    for (int bits : {24, 32}) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, top down " << topDown);
            const BitmapResult r = DecodeBmp(testfiles::MakeBmp(3, 2, k3x2, bits, topDown));
            ASSERT_TRUE(r.ok()) << r.error;
            ExpectPixels(r.pixels, 3, 2, k3x2);
        }
    }
}

// Widths 1 to 9: every row padding, and pixels read four at a time with
// none to four left over.
TEST(DecodeBmp, RowPaddingForEveryWidthModuloFour) {
    for (int width = 1; width <= 9; ++width) {
        std::vector<uint32_t> pixels;
        // No two pixels in a file are equal, so a shifted or swapped one is noticed. The largest
        // factor is 27, giving 0x1B3651, so no byte carries into the next.
        for (int i = 0; i < width * 3; ++i) pixels.push_back(0x010203u * (i + 1));
        const BitmapResult r = DecodeBmp(testfiles::MakeBmp(width, 3, pixels));
        ASSERT_TRUE(r.ok()) << "width " << width << ": " << r.error;
        ExpectPixels(r.pixels, width, 3, pixels);
    }
}

TEST(DecodeBmp, LongerHeadersAndPixelsAfterAGapAreRead) {
    Bytes file = testfiles::MakeBmp(3, 2, k3x2);
    // A 124-byte header: 84 more bytes after the 40, and 6 bytes of gap.
    file.insert(file.begin() + 54, 90, 0);
    testfiles::Put32(file, testfiles::bmp::kHeaderSize, 124);
    // The pixels now start at 14 + 124 + 6 = 144. With the old offset of 54 the inserted zeros
    // would be read as pixels.
    testfiles::Put32(file, testfiles::bmp::kPixelOffset, 54 + 90);
    const BitmapResult r = DecodeBmp(file);
    ASSERT_TRUE(r.ok()) << r.error;
    ExpectPixels(r.pixels, 3, 2, k3x2);
}

// One way to spoil a valid file: `change` edits the bytes in place, and `error` needs to be only a
// part of the resulting message.
struct BadBmp {
    const char* what;
    std::function<void(Bytes&)> change;
    const char* error;  // expected within the message
};

TEST(DecodeBmp, MalformedFilesGiveOneLineErrors) {
    using namespace testfiles::bmp;
    using testfiles::Put16;
    using testfiles::Put32;
    // The size limit is tested from both sides: 16385 is refused by name, while 16384 x 16384
    // passes that check and fails only for lack of data. INT_MIN has no positive counterpart in an
    // int, so it must be reported as it stands. Offset 79 is just beyond the 78-byte file, and
    // offset 56 leaves 22 of the 24 bytes needed.
    const std::vector<BadBmp> cases = {
        {"wrong magic", [](Bytes& f) { f[1] = 'A'; }, "not a BMP file"},
        {"8 bits", [](Bytes& f) { Put16(f, kBits, 8); }, "unsupported bit depth 8"},
        {"16 bits", [](Bytes& f) { Put16(f, kBits, 16); }, "unsupported bit depth 16"},
        {"1 bit", [](Bytes& f) { Put16(f, kBits, 1); }, "unsupported bit depth 1"},
        {"RLE", [](Bytes& f) { Put32(f, kCompression, 1); }, "compressed"},
        {"bit fields", [](Bytes& f) { Put32(f, kCompression, 3); }, "compressed"},
        {"two planes", [](Bytes& f) { Put16(f, kPlanes, 2); }, "planes"},
        {"core header", [](Bytes& f) { Put32(f, kHeaderSize, 12); }, "header size 12"},
        {"header past end", [](Bytes& f) { Put32(f, kHeaderSize, 0xFFFFFFF0); }, "header runs past"},
        {"zero width", [](Bytes& f) { Put32(f, kWidth, 0); }, "width 0"},
        {"negative width", [](Bytes& f) { Put32(f, kWidth, static_cast<uint32_t>(-3)); }, "width -3"},
        {"huge width", [](Bytes& f) { Put32(f, kWidth, 16385); }, "width 16385"},
        {"zero height", [](Bytes& f) { Put32(f, kHeight, 0); }, "height 0"},
        {"huge height", [](Bytes& f) { Put32(f, kHeight, 16385); }, "height 16385"},
        {"huge top-down height", [](Bytes& f) { Put32(f, kHeight, static_cast<uint32_t>(-16385)); }, "height -16385"},
        {"most negative height", [](Bytes& f) { Put32(f, kHeight, static_cast<uint32_t>(INT_MIN)); }, "height -2147483648"},
        {"largest size, no data", [](Bytes& f) { Put32(f, kWidth, 16384); Put32(f, kHeight, 16384); }, "truncated"},
        {"offset past end", [](Bytes& f) { Put32(f, kPixelOffset, 79); }, "past the end"},
        {"offset far past end", [](Bytes& f) { Put32(f, kPixelOffset, 0xFFFFFFFF); }, "past the end"},
        {"offset in headers", [](Bytes& f) { Put32(f, kPixelOffset, 20); }, "inside the headers"},
        {"offset leaves too few bytes", [](Bytes& f) { Put32(f, kPixelOffset, 56); }, "truncated"},
        {"one byte short", [](Bytes& f) { f.pop_back(); }, "truncated"},
    };
    for (const BadBmp& c : cases) {
        // Each case starts from a fresh valid file, so its one change is the only reason for the
        // refusal.
        Bytes file = testfiles::MakeBmp(3, 2, k3x2);
        c.change(file);
        const BitmapResult r = DecodeBmp(file);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(r.error.rfind("bitmap: ", 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_TRUE(r.pixels.Empty()) << c.what;
    }
}

// Lengths run from 0 to one byte short of the whole file. Cuts below 54 fall in the headers and
// later ones in the rows. At 75 to 77 bytes only padding of the last row is missing, and that is
// an error too.
TEST(DecodeBmp, EveryTruncationOfAValidFileIsAnError) {
    for (bool topDown : {false, true}) {
        const Bytes file = testfiles::MakeBmp(3, 2, k3x2, 24, topDown);
        for (size_t n = 0; n < file.size(); ++n) {
            // A copy of exactly n bytes, so that the sanitizer sees any read past it.
            const Bytes prefix(file.begin(), file.begin() + n);
            const BitmapResult r = DecodeBmp(prefix);
            EXPECT_FALSE(r.ok()) << n << " bytes";
            EXPECT_EQ(r.error.rfind("bitmap: ", 0), 0u) << n << " bytes: " << r.error;
        }
    }
}

}  // namespace
