// Fuzz target: the icon decoder. Any bytes give a colour image with a
// mask of the same size holding only black and white, or a one-line error
// and nothing else.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "platform/resources/image_decode.h"

namespace {

void CheckIcon(const IconResult& r) {
    if (!r.ok()) {
        FuzzCheck(r.image.color.Empty() && r.image.mask.Empty(), "no pixels with an error");
        FuzzCheck(IsShortPlainLine(r.error, 200) && r.error.rfind("icon: ", 0) == 0, "error message");
        return;
    }
    const Surface& color = r.image.color;
    const Surface& mask = r.image.mask;
    FuzzCheck(!color.Empty() && color.Width() == mask.Width() && color.Height() == mask.Height(), "sizes");
    FuzzCheck(mask.Monochrome(), "monochrome mask");
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            FuzzCheck(mask.Pixel(x, y) == 0 || mask.Pixel(x, y) == 0xFFFFFF, "mask pixel");
            FuzzCheck(color.Pixel(x, y) <= 0xFFFFFF, "colour pixel");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const unsigned char> file(data, size);
    CheckIcon(DecodeIco(file));
    CheckIcon(DecodeIco(file, 16, 16));
    return 0;
}
