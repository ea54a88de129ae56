// Fuzz target: the bitmap decoder. Any bytes give pixels or a one-line
// error; for a file that passes the check, the whole-picture decode, the
// checked row decoder and the in-place row reader agree on every pixel.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/resources/image_decode.h"

namespace {

// Rows read in place: each whole row, and the same row in two pieces split
// at a column that the data chooses, as a clipped copy reads it.
void CheckInPlaceRows(const BitmapLayout& layout, const Surface& decoded, size_t seed) {
    std::vector<uint32_t> row(static_cast<size_t>(layout.width));
    for (int y = 0; y < layout.height; ++y) {
        ReadBmpPixels(layout, 0, y, layout.width, row.data());
        for (int x = 0; x < layout.width; ++x) FuzzCheck(row[x] == decoded.Pixel(x, y), "in-place row");
        const int split = static_cast<int>((seed + static_cast<size_t>(y)) % static_cast<size_t>(layout.width));
        ReadBmpPixels(layout, split, y, layout.width - split, row.data());
        for (int x = split; x < layout.width; ++x)
            FuzzCheck(row[x - split] == decoded.Pixel(x, y), "in-place part of a row");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const unsigned char> file(data, size);
    const BitmapResult whole = DecodeBmp(file);
    const BitmapCheck checked = CheckBmp(file);
    FuzzCheck(whole.ok() == checked.ok(), "decode and check agree on the verdict");
    if (!whole.ok()) {
        FuzzCheck(whole.pixels.Empty(), "no pixels with an error");
        FuzzCheck(IsShortPlainLine(whole.error, 200) && whole.error.rfind("bitmap: ", 0) == 0, "error message");
        return 0;
    }
    const Surface rows = DecodeBmpRows(checked.layout);
    FuzzCheck(rows.Width() == whole.pixels.Width() && rows.Height() == whole.pixels.Height(), "sizes");
    for (int y = 0; y < rows.Height(); ++y)
        for (int x = 0; x < rows.Width(); ++x)
            FuzzCheck(rows.Pixel(x, y) == whole.pixels.Pixel(x, y) && rows.Pixel(x, y) <= 0xFFFFFF,
                      "row decoder and whole decode");
    CheckInPlaceRows(checked.layout, whole.pixels, size);
    return 0;
}
