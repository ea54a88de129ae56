// The decoders when memory for the pixels cannot be had: each answers with
// its error, as for bad data, and never writes through a missing row.
// Allocation is made to fail after a given number of grants.
#include <gtest/gtest.h>

#include "platform/resources/image_decode.h"
#include "platform/raster/pixel_memory.h"
#include "tests/platform/resources/image_decode_files.h"

namespace {

using testfiles::Bytes;
using testfiles::IconPicture;

// Lifts the limit however the test ends.
struct AllocationLimit {
    explicit AllocationLimit(int granted) { LimitPixelAllocations(granted); }
    ~AllocationLimit() { LimitPixelAllocations(-1); }
};

IconPicture Icon3x2(int bits) {
    IconPicture s{3, 2, bits, {0, 1, 1, 0, 1, 0}, std::vector<bool>(6, true), {}};
    if (bits <= 8) s.palette = {0x102030, 0x405060};
    return s;
}

struct NoMemoryCase {
    const char* what;
    Bytes file;
    bool icon;
    int granted;  // allocations that succeed before the first refusal
};

TEST(DecodeWithoutMemory, EveryDecoderGivesItsErrorInsteadOfPixels) {
    const std::vector<uint32_t> pixels(6, 0x123456);
    const NoMemoryCase cases[] = {
        {"icon, 4 bits, colour", testfiles::MakeIco({Icon3x2(4)}), true, 0},
        {"icon, 4 bits, mask", testfiles::MakeIco({Icon3x2(4)}), true, 1},
        {"icon, 8 bits, colour", testfiles::MakeIco({Icon3x2(8)}), true, 0},
        {"icon, 8 bits, mask", testfiles::MakeIco({Icon3x2(8)}), true, 1},
        {"icon, 24 bits, colour", testfiles::MakeIco({Icon3x2(24)}), true, 0},
        {"icon, 32 bits, mask", testfiles::MakeIco({Icon3x2(32)}), true, 1},
        {"bitmap, 24 bits", testfiles::MakeBmp(3, 2, pixels, 24), false, 0},
        {"bitmap, 32 bits, top down", testfiles::MakeBmp(3, 2, pixels, 32, true), false, 0},
    };
    for (const NoMemoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        {
            AllocationLimit limit(c.granted);
            if (c.icon) {
                const IconResult r = DecodeIco(c.file, 3, 2);
                EXPECT_TRUE(r.image.color.Empty() && r.image.mask.Empty());
                error = r.error;
            } else {
                const BitmapResult r = DecodeBmp(c.file);
                EXPECT_TRUE(r.pixels.Empty());
                error = r.error;
            }
        }
        EXPECT_EQ(error, std::string(c.icon ? "icon: " : "bitmap: ") +
                             "cannot allocate memory for 3 x 2 pixels");
        // With memory to be had again the same file decodes.
        const bool ok = c.icon ? DecodeIco(c.file, 3, 2).ok() : DecodeBmp(c.file).ok();
        EXPECT_TRUE(ok);
    }
}

}  // namespace
