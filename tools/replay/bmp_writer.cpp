// The bitmap file writer.
#include "tools/replay/bmp_writer.h"

#include <cstdint>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots an inch

void Put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<unsigned char> EncodeBmp24(const Surface& pixels) {
    const uint32_t width = static_cast<uint32_t>(pixels.Width());
    const uint32_t height = static_cast<uint32_t>(pixels.Height());
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = rowBytes * height;
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<unsigned char> out;
    out.reserve(offset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);  // reserved
    Put32(out, offset);

    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height);  // positive: bottom-up rows
    Put16(out, 1);       // planes
    Put16(out, 24);      // bits a pixel
    Put32(out, 0);       // no compression
    Put32(out, imageBytes);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0);  // no colour table
    Put32(out, 0);

    std::vector<uint32_t> row(width);
    for (int y = pixels.Height() - 1; y >= 0; --y) {
        pixels.ReadPixels(0, y, static_cast<int>(width), row.data());
        for (uint32_t x = 0; x < width; ++x) {
            out.push_back(static_cast<unsigned char>(row[x] & 0xFF));          // blue
            out.push_back(static_cast<unsigned char>((row[x] >> 8) & 0xFF));   // green
            out.push_back(static_cast<unsigned char>((row[x] >> 16) & 0xFF));  // red
        }
        for (uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}
