// The icon decoder: 4, 8, 24 and 32-bit images with their transparency
// masks, the choice among several images, and a clear error instead of a
// crash for every malformed file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/resources/image_decode.h"
#include "tests/platform/resources/image_decode_files.h"

namespace {

using testfiles::Bytes;
using testfiles::IconPicture;

// Builds icon files in memory, decodes them with DecodeIco and compares the colour and mask
// surfaces pixel by pixel. One test spells its file out as bytes, so a mistake shared by the
// builder and the decoder cannot hide; the others get theirs from testfiles::MakeIco or
// MakeIcoFromImages. The error tests damage a good file or build a bad one, then look for a
// fragment of the message. A mask pixel is kWhite where the icon is transparent and 0 where it is
// opaque.
constexpr uint32_t kWhite = 0xFFFFFF;

// Written out byte by byte, independent of the test's file builder: 2 x 2,
// 4 bits, a palette of two colours (black, red), red on the diagonal from
// top right to bottom left, the other two pixels transparent.
TEST(DecodeIco, ReadsA2x2FourBitIconByteForByte) {
    // The 64 bytes are 40 of header, 8 of palette, 8 of colour rows and 8 of mask rows, and they
    // start at 22, after the 6-byte head and one 16-byte entry. Rows are padded to 4 bytes. The
    // first colour row, 0x10, is the bottom one: index 1 (red) at x 0 and index 0 (black) at x 1.
    // Its mask row, 0x40, has only the second highest bit set, so (1, 1) is transparent.
    const Bytes file = {
        0, 0, 1, 0, 1, 0,                                  // reserved, type icon, one image
        2, 2, 2, 0, 1, 0, 4, 0, 64, 0, 0, 0, 22, 0, 0, 0,  // 2 x 2, 64 bytes at 22
        40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0,               // header size, width 2, height 2 x 2
        1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0,                // planes 1, 4 bits, BI_RGB
        0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,    // two colours used
        0, 0, 0, 0, 0, 0, 0xFF, 0,                         // palette: black, red
        0x10, 0, 0, 0, 0x01, 0, 0, 0,                      // colour rows, bottom first
        0x40, 0, 0, 0, 0x80, 0, 0, 0,                      // mask rows, bottom first
    };
    const IconResult r = DecodeIco(file);
    ASSERT_TRUE(r.ok()) << r.error;
    const Surface& color = r.image.color;
    const Surface& mask = r.image.mask;
    // The header gives height 4, colour and mask rows together, yet both surfaces must be 2 high.
    // The sizes are asserted first so that no Pixel call below reads outside a surface of the
    // wrong size.
    ASSERT_EQ(color.Width(), 2);
    ASSERT_EQ(color.Height(), 2);
    ASSERT_EQ(mask.Width(), 2);
    ASSERT_EQ(mask.Height(), 2);
    EXPECT_EQ(color.Pixel(0, 0), 0x000000u);
    EXPECT_EQ(color.Pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(color.Pixel(0, 1), 0xFF0000u);
    EXPECT_EQ(color.Pixel(1, 1), 0x000000u);
    EXPECT_EQ(mask.Pixel(0, 0), kWhite);
    EXPECT_EQ(mask.Pixel(1, 0), 0u);
    EXPECT_EQ(mask.Pixel(0, 1), 0u);
    EXPECT_EQ(mask.Pixel(1, 1), kWhite);
    EXPECT_TRUE(mask.Monochrome());
}

// A 3 x 2 image (odd width: both colour and mask rows padded) in each depth.
IconPicture Sample3x2(int bits) {
    // The mask has transparent pixels at the left of the top row and at the middle and right of
    // the bottom row. The two rows differ, so a decoder that forgets to flip them is caught.
    IconPicture s{3, 2, bits, {}, {true, false, false, false, true, true}, {}};
    if (bits <= 8) {
        // The palette is full for its depth, 16 or 256 entries, and index 0 keeps the filler
        // 0x445566. Using the highest index, 15 or 255, checks that the whole nibble or byte is
        // read.
        s.palette.assign(bits == 4 ? 16 : 256, 0x445566);
        s.palette[1] = 0xFF0000;
        s.palette[2] = 0x00FF00;
        s.palette[bits == 4 ? 15 : 255] = 0x0000FF;
        const uint32_t last = bits == 4 ? 15 : 255;
        s.pixels = {1, 2, last, 0, last, 1};
    } else {
        // The same six colours that the indices above stand for, so one table of expected pixels
        // serves every depth.
        s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x445566, 0x0000FF, 0xFF0000};
    }
    return s;
}

TEST(DecodeIco, EveryDepthGivesTheSameColoursAndMask) {
    const std::vector<uint32_t> colors = {0xFF0000, 0x00FF00, 0x0000FF, 0x445566, 0x0000FF, 0xFF0000};
    const std::vector<uint32_t> mask = {kWhite, 0, 0, 0, kWhite, kWhite};
    for (int bits : {4, 8, 24, 32}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        // At 32 bits the builder leaves the fourth byte of each pixel 0. The expected mask is
        // still the one from the mask rows, so that byte must not make the pixels transparent.
        const IconResult r = DecodeIco(testfiles::MakeIco({Sample3x2(bits)}), 3, 2);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.image.color.Width(), 3);
        ASSERT_EQ(r.image.color.Height(), 2);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(r.image.color.Pixel(i % 3, i / 3), colors[i]) << "pixel " << i;
            EXPECT_EQ(r.image.mask.Pixel(i % 3, i / 3), mask[i]) << "pixel " << i;
        }
    }
}

TEST(DecodeIco, AThirtyTwoPixelSixteenColourIconKeepsItsShape) {
    const IconPicture icon = testfiles::SampleIcon();
    const IconResult r = DecodeIco(testfiles::MakeIco({icon}));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.image.color.Width(), 32);
    ASSERT_EQ(r.image.color.Height(), 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const size_t i = y * 32 + x;
            // Colours are compared under the mask too: (1, 0) is transparent but must still give
            // palette entry 2 + 1 = 3, 0x0000FF. A decoder that blanks transparent pixels fails
            // here.
            ASSERT_EQ(r.image.color.Pixel(x, y), icon.palette[icon.pixels[i]]) << x << "," << y;
            ASSERT_EQ(r.image.mask.Pixel(x, y), icon.transparent[i] ? kWhite : 0u) << x << "," << y;
        }
    }
}

TEST(DecodeIco, ChoosesTheImageOfTheAskedSizeElseTheFirst) {
    IconPicture small{16, 16, 24, std::vector<uint32_t>(256, 0x111111), std::vector<bool>(256, false)};
    IconPicture large{32, 32, 24, std::vector<uint32_t>(1024, 0x222222), std::vector<bool>(1024, false)};
    const Bytes file = testfiles::MakeIco({small, large});
    // An image is chosen only when width and height both match. 48 x 48 matches neither, and 16 x
    // 32 takes its width from one image and its height from the other, so both fall back to the
    // first image, the 16 x 16 one.
    const struct {
        int width, height;
        int expectedSize;
    } cases[] = {{32, 32, 32}, {16, 16, 16}, {48, 48, 16}, {16, 32, 16}};
    for (const auto& c : cases) {
        for (const IcoImages images : {IcoImages::All, IcoImages::ChosenOnly}) {
            const IconResult r = DecodeIco(file, c.width, c.height, images);
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.image.color.Width(), c.expectedSize) << c.width << "x" << c.height;
            EXPECT_EQ(r.image.color.Pixel(0, 0), c.expectedSize == 32 ? 0x222222u : 0x111111u);
            if (images == IcoImages::ChosenOnly) {
                EXPECT_TRUE(r.image.others.empty());
                continue;
            }
            // The size not chosen comes along, for the desktop's larger icons.
            ASSERT_EQ(r.image.others.size(), 1u);
            EXPECT_EQ(r.image.others[0].color.Width(), c.expectedSize == 32 ? 16 : 32);
            EXPECT_EQ(r.image.others[0].mask.Width(), c.expectedSize == 32 ? 16 : 32);
        }
    }
}

// A broken image of a size not chosen fails the file whether or not its
// pixels are wanted: the one-size load checks the others as strictly.
TEST(DecodeIco, ABrokenImageOfAnotherSizeFailsTheFile) {
    IconPicture small{16, 16, 24, std::vector<uint32_t>(256, 0x111111), std::vector<bool>(256, false)};
    IconPicture large{32, 32, 24, std::vector<uint32_t>(1024, 0x222222), std::vector<bool>(1024, false)};
    IconPicture indexed{2, 1, 4, {1, 2}, {false, false}, {0x000000, 0xFFFFFF}};
    // The file builder writes the data's real length into the directory, so the entry itself stays
    // within the file. The missing byte, 871 instead of 872, can only be noticed when the image's
    // own size is worked out from its header.
    Bytes truncated = testfiles::IconImage(small);
    truncated.resize(truncated.size() - 1);
    const struct {
        IconPicture other;
        Bytes image;
        const char* error;
    } cases[] = {
        {small, truncated, "image 1: image data truncated"},
        {indexed, testfiles::IconImage(indexed), "image 1: colour index outside the palette of 2 colours"},
    };
    for (const auto& c : cases) {
        // The sound 32 x 32 image comes first and is the one asked for, so any failure must come
        // from image 1, counted from 0.
        const Bytes file = testfiles::MakeIcoFromImages({{large, testfiles::IconImage(large)}, {c.other, c.image}});
        for (const IcoImages images : {IcoImages::All, IcoImages::ChosenOnly}) {
            const IconResult r = DecodeIco(file, 32, 32, images);
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
}

// Offsets in a file of one image: the directory entry, then the image's header.
constexpr size_t kEntrySize = 14, kEntryOffset = 18, kImage = 22;
// The header's first field is its own size, so kHeaderSize is also where the image starts. These
// offsets hold only while the directory has a single entry; a second one moves the image 16 bytes
// on.
constexpr size_t kHeaderSize = kImage, kWidth = kImage + 4, kHeight = kImage + 8, kPlanes = kImage + 12,
                 kBits = kImage + 14, kCompression = kImage + 16, kColorsUsed = kImage + 32;

// One way to damage a file. The change gets a valid one-image file to edit in place, and may also
// replace it altogether.
struct BadIco {
    const char* what;
    std::function<void(Bytes&)> change;
    const char* error;  // expected within the message
};

TEST(DecodeIco, MalformedFilesGiveOneLineErrors) {
    using testfiles::Put16;
    using testfiles::Put32;
    // The sample file is 766 bytes, 744 of them the image. The extreme offset and size are picked
    // to catch 32-bit sums that wrap: 0xFFFFFF00 + 744 would become 488 and 0xFFFFFFFF + 22 would
    // become 21, both seemingly inside the file. Where the data is to be one byte short, the
    // entry's size is lowered as well, or the range check would answer first.
    const std::vector<BadIco> cases = {
        {"empty file", [](Bytes& f) { f.clear(); }, "too short"},
        {"reserved word set", [](Bytes& f) { Put16(f, 0, 1); }, "not an icon file"},
        {"cursor type", [](Bytes& f) { Put16(f, 2, 2); }, "not an icon file (type 2)"},
        {"no images", [](Bytes& f) { Put16(f, 4, 0); }, "holds no images"},
        {"too many images", [](Bytes& f) { Put16(f, 4, 1000); }, "directory of 1000 entries runs past"},
        {"offset past end", [](Bytes& f) { Put32(f, kEntryOffset, 0xFFFFFF00); }, "lies outside"},
        {"size past end", [](Bytes& f) { Put32(f, kEntrySize, 0xFFFFFFFF); }, "lies outside"},
        {"one byte more than there is", [](Bytes& f) { Put32(f, kEntrySize, static_cast<uint32_t>(f.size() - kImage + 1)); }, "lies outside"},
        {"image inside the directory", [](Bytes& f) { Put32(f, kEntryOffset, 0); }, "lies outside"},
        {"PNG image", [](Bytes& f) {
             // The signature overwrites the header size field, so it has to be recognised before
             // that field is judged, or the message would be about the header size.
             const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             std::copy(png, png + 8, f.begin() + kImage);
         }, "icon: PNG images are not supported"},
        {"image too small for a header", [](Bytes& f) { Put32(f, kEntrySize, 39); }, "too short"},
        {"core header", [](Bytes& f) { Put32(f, kHeaderSize, 12); }, "header size 12"},
        {"header past the image", [](Bytes& f) { Put32(f, kHeaderSize, 0x7FFFFFFF); }, "header size"},
        {"1 bit", [](Bytes& f) { Put16(f, kBits, 1); }, "unsupported bit depth 1"},
        {"16 bits", [](Bytes& f) { Put16(f, kBits, 16); }, "unsupported bit depth 16"},
        {"compressed", [](Bytes& f) { Put32(f, kCompression, 2); }, "compressed"},
        {"two planes", [](Bytes& f) { Put16(f, kPlanes, 2); }, "planes"},
        {"zero width", [](Bytes& f) { Put32(f, kWidth, 0); }, "width 0"},
        {"negative width", [](Bytes& f) { Put32(f, kWidth, static_cast<uint32_t>(-32)); }, "width -32"},
        {"odd height", [](Bytes& f) { Put32(f, kHeight, 63); }, "height 63"},
        {"zero height", [](Bytes& f) { Put32(f, kHeight, 0); }, "height 0"},
        {"top-down", [](Bytes& f) { Put32(f, kHeight, static_cast<uint32_t>(-64)); }, "height -64"},
        {"huge size, no data", [](Bytes& f) { Put32(f, kWidth, 16384); Put32(f, kHeight, 32768); }, "truncated"},
        {"palette too large", [](Bytes& f) { Put32(f, kColorsUsed, 17); }, "palette of 17 colours"},
        {"one byte short", [](Bytes& f) { f.pop_back(); Put32(f, kEntrySize, static_cast<uint32_t>(f.size() - kImage)); }, "truncated"},
        {"index past the palette", [](Bytes& f) {
             // Two colours are declared but the second pixel has index 2, which fits in 4 bits and
             // is still one past the last entry.
             IconPicture s{2, 1, 4, {1, 2}, {false, false}, {0x000000, 0xFFFFFF}};
             f = testfiles::MakeIco({s});
         }, "colour index outside the palette of 2 colours"},
        {"bad second image", [](Bytes& f) {
             const IconPicture s = testfiles::SampleIcon();
             f = testfiles::MakeIco({s, s});
             // This is the offset field of the second directory entry, at 34. Pointing it at the
             // end of the file leaves no room for the image, while image 0 stays valid.
             Put32(f, 6 + 16 + 12, static_cast<uint32_t>(f.size()));
         }, "image 1"},
    };
    for (const BadIco& c : cases) {
        // Each case gets a newly built file, so no damage carries over to the next.
        Bytes file = testfiles::MakeIco({testfiles::SampleIcon()});
        c.change(file);
        const IconResult r = DecodeIco(file);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        // rfind from position 0 can match only at the start, so this checks the prefix. A failed
        // decode must also leave both surfaces empty, not partly filled.
        EXPECT_EQ(r.error.rfind("icon: ", 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_TRUE(r.image.color.Empty() && r.image.mask.Empty()) << c.what;
    }
}

TEST(DecodeIco, EveryTruncationOfAValidFileIsAnError) {
    const Bytes file = testfiles::MakeIco({testfiles::SampleIcon()});
    for (size_t n = 0; n < file.size(); ++n) {
        // Each prefix is a vector of exactly n bytes. Cuts below 22 hit the head or the directory;
        // from 22 on the directory is whole, but its entry still claims 744 bytes of image, more
        // than are left.
        const Bytes prefix(file.begin(), file.begin() + n);
        const IconResult r = DecodeIco(prefix);
        EXPECT_FALSE(r.ok()) << n << " bytes";
        EXPECT_EQ(r.error.rfind("icon: ", 0), 0u) << n << " bytes: " << r.error;
    }
}

}  // namespace
