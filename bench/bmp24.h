// The one picture format the start-up benchmark's programs read: an
// uncompressed 24-bit BMP file (the game's reference pictures), rows
// bottom-up or top-down. Header-only, so that the bare window links nothing
// of the project.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

// Pixels as 0x00RRGGBB words, row by row from the top.
struct Bmp24 {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

inline uint32_t LittleEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The picture at path; on failure, false with *error saying why.
inline bool ReadBmp24(const char* path, Bmp24* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot read ") + path;
        return false;
    }
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        *error = std::string(path) + " is not a BMP";
        return false;
    }
    const uint32_t offset = LittleEndian(b, 10, 4);
    const auto w = static_cast<int32_t>(LittleEndian(b, 18, 4));
    const auto h = static_cast<int32_t>(LittleEndian(b, 22, 4));
    if (LittleEndian(b, 28, 2) != 24 || LittleEndian(b, 30, 4) != 0 || w <= 0 || h == 0) {
        *error = std::string(path) + " is not an uncompressed 24-bit BMP";
        return false;
    }
    const int rows = h < 0 ? -h : h;
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    if (b.size() < offset + stride * rows) {
        *error = std::string(path) + " is cut short";
        return false;
    }
    *out = Bmp24{w, rows, std::vector<uint32_t>(static_cast<size_t>(w) * rows)};
    for (int y = 0; y < rows; ++y) {
        const size_t row = offset + stride * (h < 0 ? y : rows - 1 - y);
        for (int x = 0; x < w; ++x) out->pixels[static_cast<size_t>(y) * w + x] = LittleEndian(b, row + x * 3, 3);
    }
    return true;
}

}  // namespace bench
