// Builders of small bitmap and icon files for the decoder and resource
// tests, so that each case can start from a valid file and break one field.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testfiles {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
inline void Append32(Bytes& b, uint32_t v) {
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

// Byte offsets of the fields that the tests change.
namespace bmp {
constexpr size_t kPixelOffset = 10;
constexpr size_t kHeaderSize = 14;
constexpr size_t kWidth = 18;
constexpr size_t kHeight = 22;
constexpr size_t kPlanes = 26;
constexpr size_t kBits = 28;
constexpr size_t kCompression = 30;
}  // namespace bmp

// A BITMAPINFOHEADER (40 bytes) with the rest of the fields zero.
inline Bytes InfoHeader(int32_t width, int32_t height, int bits, uint32_t colorsUsed = 0) {
    Bytes h(40, 0);
    Put32(h, 0, 40);
    Put32(h, 4, static_cast<uint32_t>(width));
    Put32(h, 8, static_cast<uint32_t>(height));
    Put16(h, 12, 1);
    Put16(h, 14, static_cast<uint32_t>(bits));
    Put32(h, 32, colorsUsed);
    return h;
}

inline size_t Stride(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// pixels: 0x00RRGGBB, rows top down. Padding bytes are 0xAA and the unused
// byte of a 32-bit pixel 0xFF, so that a decoder reading them shows it.
inline Bytes MakeBmp(int width, int height, const std::vector<uint32_t>& pixels, int bits = 24,
                     bool topDown = false) {
    Bytes file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    const Bytes info = InfoHeader(width, topDown ? -height : height, bits);
    file.insert(file.end(), info.begin(), info.end());
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        Bytes line(Stride(width, bits), 0xAA);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[y * width + x];
            unsigned char* out = &line[x * (bits / 8)];
            out[0] = p & 0xFF;
            out[1] = (p >> 8) & 0xFF;
            out[2] = (p >> 16) & 0xFF;
            if (bits == 32) out[3] = 0xFF;
        }
        file.insert(file.end(), line.begin(), line.end());
    }
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    return file;
}

// One image of an icon: for 4 and 8 bits, pixels are palette indices;
// otherwise 0x00RRGGBB. transparent marks the pixels whose mask bit is set.
// Rows top down.
struct IconPicture {
    int width;
    int height;
    int bits;
    std::vector<uint32_t> pixels;
    std::vector<bool> transparent;
    std::vector<uint32_t> palette = {};  // 0x00RRGGBB; written as colours used
};

inline Bytes IconImage(const IconPicture& s) {
    Bytes image = InfoHeader(s.width, 2 * s.height, s.bits, static_cast<uint32_t>(s.palette.size()));
    for (uint32_t c : s.palette) Append32(image, c);
    for (int row = s.height - 1; row >= 0; --row) {
        Bytes line(Stride(s.width, s.bits), 0);
        for (int x = 0; x < s.width; ++x) {
            const uint32_t p = s.pixels[row * s.width + x];
            if (s.bits == 4) line[x / 2] |= x % 2 ? p : p << 4;
            else if (s.bits == 8) line[x] = static_cast<unsigned char>(p);
            else for (int i = 0; i < 3; ++i) line[x * (s.bits / 8) + i] = (p >> (8 * i)) & 0xFF;
        }
        image.insert(image.end(), line.begin(), line.end());
    }
    for (int row = s.height - 1; row >= 0; --row) {
        Bytes line(Stride(s.width, 1), 0);
        for (int x = 0; x < s.width; ++x)
            if (s.transparent[row * s.width + x]) line[x / 8] |= 0x80 >> (x % 8);
        image.insert(image.end(), line.begin(), line.end());
    }
    return image;
}

// An icon file of the given images (each image's data as given).
inline Bytes MakeIcoFromImages(const std::vector<std::pair<IconPicture, Bytes>>& images) {
    Bytes file(6 + 16 * images.size(), 0);
    Put16(file, 2, 1);
    Put16(file, 4, static_cast<uint32_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const auto& [shape, data] = images[i];
        const size_t entry = 6 + 16 * i;
        file[entry] = static_cast<unsigned char>(shape.width);
        file[entry + 1] = static_cast<unsigned char>(shape.height);
        Put16(file, entry + 4, 1);
        Put16(file, entry + 6, static_cast<uint32_t>(shape.bits));
        Put32(file, entry + 8, static_cast<uint32_t>(data.size()));
        Put32(file, entry + 12, static_cast<uint32_t>(file.size()));
        file.insert(file.end(), data.begin(), data.end());
    }
    return file;
}

inline Bytes MakeIco(const std::vector<IconPicture>& images) {
    std::vector<std::pair<IconPicture, Bytes>> built;
    for (const auto& s : images) built.emplace_back(s, IconImage(s));
    return MakeIcoFromImages(built);
}

// A 32 x 32 icon in 16 colours like the program's: a black cross of bars on
// a transparent ground, red on the diagonal.
inline IconPicture SampleIcon() {
    IconPicture s{32, 32, 4, {}, {}, {}};
    s.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    s.palette.resize(16, 0x808080);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool bar = (x / 3 == 3) || (y / 3 == 3);
            const bool diagonal = x == y;
            s.pixels.push_back(diagonal ? 1 : bar ? 0 : 2 + (x + y) % 14);
            s.transparent.push_back(!bar && !diagonal);
        }
    }
    return s;
}

}  // namespace testfiles
