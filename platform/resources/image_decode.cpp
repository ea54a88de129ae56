// Decoders of bitmap (.bmp) and icon (.ico) files into surfaces. Every
// size and offset is checked against the data before anything is read.
#include "platform/resources/image_decode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kIconDirSize = 6;
constexpr size_t kIconEntrySize = 16;
constexpr int64_t kMaxSide = 16384;

using Bytes = std::span<const unsigned char>;

uint32_t U16(Bytes d, size_t at) { return d[at] | (d[at + 1] << 8); }
uint32_t U32(Bytes d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
int32_t I32(Bytes d, size_t at) { return static_cast<int32_t>(U32(d, at)); }

// The fields of a BITMAPINFOHEADER that the decoders use.
struct InfoHeader {
    uint32_t size;
    int64_t width;
    int64_t height;
    uint32_t planes;
    uint32_t bitCount;
    uint32_t compression;
    uint32_t colorsUsed;
};

// The caller has checked that kInfoHeaderSize bytes follow at.
InfoHeader ReadInfoHeader(Bytes d, size_t at) {
    return {U32(d, at),      I32(d, at + 4),      I32(d, at + 8),      U16(d, at + 12),
            U16(d, at + 14), U32(d, at + 16), U32(d, at + 32)};
}

// Bytes in one stored row of width pixels at bits each, padded to 4 bytes.
uint64_t RowStride(int64_t width, uint32_t bits) {
    return (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
}

std::string Str(uint64_t n) { return std::to_string(n); }

BitmapCheck BmpError(const std::string& message) {
    BitmapCheck r;
    r.error = "bitmap: " + message;
    return r;
}

IconResult IconError(const std::string& message) {
    IconResult r;
    r.error = "icon: " + message;
    return r;
}

std::string NoMemory(int width, int height) {
    return "cannot allocate memory for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

uint32_t PixelAt(const unsigned char* p) { return (p[2] << 16) | (p[1] << 8) | p[0]; }

// A little-endian word from four bytes that need not be aligned.
uint32_t Word(const unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    } else {
        return U32(Bytes(p, 4), 0);
    }
}

// One stored row of 24-bit pixels: four at a time from three words, then
// the rest a byte at a time, reading no further than the row's 3 x width bytes.
void ReadRow24(const unsigned char* src, uint32_t* dst, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, src += 12) {
        const uint32_t a = Word(src), b = Word(src + 4), c = Word(src + 8);
        dst[x] = a & 0xFFFFFF;
        dst[x + 1] = (a >> 24) | (b & 0xFFFF) << 8;
        dst[x + 2] = (b >> 16) | (c & 0xFF) << 16;
        dst[x + 3] = c >> 8;
    }
    for (; x < width; ++x, src += 3) dst[x] = PixelAt(src);
}

// One stored row of 32-bit pixels; the fourth byte of each is not used.
void ReadRow32(const unsigned char* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) dst[x] = Word(src + 4 * x) & 0xFFFFFF;
}

// Rows stored bottom up unless topDown; 24 or 32 bits a pixel. The caller
// has checked that rows holds height rows of RowStride(width, bits) bytes.
Surface ReadTrueColor(Bytes rows, int width, int height, uint32_t bits, bool topDown) {
    Surface out(width, height);
    if (out.Empty()) return out;
    const uint64_t stride = RowStride(width, bits);
    const unsigned char* src = rows.data();
    for (int y = 0; y < height; ++y, src += stride) {
        uint32_t* dst = out.Row(topDown ? y : height - 1 - y);
        if (bits == 24) ReadRow24(src, dst, width);
        else ReadRow32(src, dst, width);
    }
    return out;
}

// Checks of a BITMAPINFOHEADER shared by both formats; empty when it is fine.
std::string CheckInfoHeader(const InfoHeader& h) {
    if (h.planes != 1) return "planes must be 1, not " + Str(h.planes);
    if (h.compression != 0) return "compressed images are not supported (compression " + Str(h.compression) + ")";
    if (h.width <= 0 || h.width > kMaxSide) return "width " + std::to_string(h.width) + " is outside 1.." + Str(kMaxSide);
    return "";
}

// The info header at `at` and the rows at `offset` of data, checked
// against its size; data is a whole file or a packed bitmap.
BitmapCheck CheckDib(Bytes data, size_t at, uint64_t offset) {
    const InfoHeader h = ReadInfoHeader(data, at);
    if (h.size < kInfoHeaderSize) return BmpError("unsupported header size " + Str(h.size));
    if (at + uint64_t{h.size} > data.size()) return BmpError("header runs past the end of the file");
    if (h.bitCount != 24 && h.bitCount != 32) return BmpError("unsupported bit depth " + Str(h.bitCount));
    if (std::string bad = CheckInfoHeader(h); !bad.empty()) return BmpError(bad);
    const bool topDown = h.height < 0;
    const int64_t height = topDown ? -h.height : h.height;
    if (height == 0 || height > kMaxSide)
        return BmpError("height " + std::to_string(h.height) + " is outside 1.." + Str(kMaxSide));
    if (offset < at + h.size) return BmpError("pixel data offset " + Str(offset) + " lies inside the headers");
    if (offset > data.size()) return BmpError("pixel data offset " + Str(offset) + " lies past the end of the file");
    const uint64_t need = RowStride(h.width, h.bitCount) * height;
    if (need > data.size() - offset)
        return BmpError("pixel data truncated: " + Str(need) + " bytes needed, " + Str(data.size() - offset) + " present");
    BitmapCheck r;
    r.layout = {static_cast<int>(h.width), static_cast<int>(height), static_cast<int>(h.bitCount), topDown,
                data.subspan(offset, need)};
    return r;
}

}  // namespace

BitmapCheck CheckBmp(std::span<const unsigned char> file) {
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return BmpError("not a BMP file (no 'BM' signature)");
    if (file.size() < kFileHeaderSize + kInfoHeaderSize)
        return BmpError("file of " + Str(file.size()) + " bytes is too short for its headers");
    return CheckDib(file, kFileHeaderSize, U32(file, 10));
}

BitmapCheck CheckPackedDib(std::span<const unsigned char> dib) {
    if (dib.size() < kInfoHeaderSize)
        return BmpError("bitmap of " + Str(dib.size()) + " bytes is too short for its header");
    // The rows follow the header and its colour table, if any.
    const InfoHeader h = ReadInfoHeader(dib, 0);
    return CheckDib(dib, 0, uint64_t{h.size} + 4 * uint64_t{h.colorsUsed});
}

Surface DecodeBmpRows(const BitmapLayout& layout) {
    const bool sane = (layout.bitsPerPixel == 24 || layout.bitsPerPixel == 32) && layout.width > 0 &&
                      layout.width <= kMaxSide && layout.height > 0 && layout.height <= kMaxSide;
    if (!sane || layout.rows.size() < RowStride(layout.width, layout.bitsPerPixel) * layout.height) return Surface();
    return ReadTrueColor(layout.rows, layout.width, layout.height, layout.bitsPerPixel, layout.topDown);
}

void ReadBmpPixels(const BitmapLayout& layout, int x, int y, int n, uint32_t* out) {
    const uint64_t stride = RowStride(layout.width, layout.bitsPerPixel);
    const int stored = layout.topDown ? y : layout.height - 1 - y;
    const unsigned char* row = layout.rows.data() + stride * static_cast<uint64_t>(stored);
    if (layout.bitsPerPixel == 24) ReadRow24(row + 3 * x, out, n);
    else ReadRow32(row + 4 * x, out, n);
}

BitmapResult DecodeChecked(BitmapCheck checked) {
    BitmapResult r;
    if (!checked.ok()) {
        r.error = std::move(checked.error);
        return r;
    }
    r.pixels = DecodeBmpRows(checked.layout);
    if (r.pixels.Empty()) r.error = "bitmap: " + NoMemory(checked.layout.width, checked.layout.height);
    return r;
}

BitmapResult DecodeBmp(std::span<const unsigned char> file) { return DecodeChecked(CheckBmp(file)); }

namespace {

// The image of one directory entry, checked to lie inside the file.
struct IconEntry {
    int width;
    int height;
    Bytes data;
};

// The palette index of pixel x in a row of 4 or 8 bits a pixel.
size_t IndexAt(const unsigned char* row, int x, uint32_t bits) {
    return bits == 8 ? row[x] : (x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
}

// The 1-bit AND mask: white where a set bit makes the pixel transparent.
Surface ReadMask(Bytes rows, int width, int height) {
    Surface mask(width, height, true);
    if (mask.Empty()) return mask;
    const uint64_t stride = RowStride(width, 1);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = rows.data() + stride * y;
        uint32_t* dst = mask.Row(height - 1 - y);
        for (int x = 0; x < width; ++x) dst[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
    }
    return mask;
}

// The directory's entries; empty with *error set when the directory is bad.
std::vector<IconEntry> ReadDirectory(Bytes file, std::string* error) {
    if (file.size() < kIconDirSize) {
        *error = "file of " + Str(file.size()) + " bytes is too short for its header";
        return {};
    }
    if (U16(file, 0) != 0 || U16(file, 2) != 1) {
        *error = "not an icon file (type " + Str(U16(file, 2)) + ")";
        return {};
    }
    const size_t count = U16(file, 4);
    const uint64_t directoryEnd = kIconDirSize + kIconEntrySize * count;
    if (count == 0) *error = "the file holds no images";
    else if (directoryEnd > file.size()) *error = "directory of " + Str(count) + " entries runs past the end of the file";
    if (!error->empty()) return {};
    std::vector<IconEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kIconDirSize + kIconEntrySize * i;
        const uint64_t size = U32(file, at + 8);
        const uint64_t offset = U32(file, at + 12);
        if (offset < directoryEnd || offset > file.size() || size > file.size() - offset) {
            *error = "image " + Str(i) + " (offset " + Str(offset) + ", " + Str(size) + " bytes) lies outside the file";
            return {};
        }
        entries.push_back({file[at] ? file[at] : 256, file[at + 1] ? file[at + 1] : 256, file.subspan(offset, size)});
    }
    return entries;
}

bool IsPng(Bytes d) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return d.size() >= 8 && std::equal(kSignature, kSignature + 8, d.begin());
}

// One image of an icon file with its headers checked against its bytes:
// the parts that decoding reads.
struct IconLayout {
    int width = 0, height = 0;
    uint32_t bits = 0;
    Bytes palette, pixels, mask;
};

// Whether every pixel's index lies within the palette.
bool IndicesInPalette(const IconLayout& l) {
    const uint64_t stride = RowStride(l.width, l.bits);
    const size_t colors = l.palette.size() / 4;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (IndexAt(l.pixels.data() + stride * y, x, l.bits) >= colors) return false;
    return true;
}

// Palette indices to pixels; the indices have been checked.
void ReadIndexed(const IconLayout& l, Surface& out) {
    const uint64_t stride = RowStride(l.width, l.bits);
    for (int y = 0; y < l.height; ++y) {
        const unsigned char* src = l.pixels.data() + stride * y;
        uint32_t* dst = out.Row(l.height - 1 - y);
        for (int x = 0; x < l.width; ++x) dst[x] = PixelAt(l.palette.data() + 4 * IndexAt(src, x, l.bits));
    }
}

// The image's checks, with the error of the first that fails.
std::string CheckIconImage(Bytes image, IconLayout* out) {
    if (IsPng(image)) return "PNG images are not supported";
    if (image.size() < kInfoHeaderSize) return "image of " + Str(image.size()) + " bytes is too short for its header";
    const InfoHeader h = ReadInfoHeader(image, 0);
    if (h.size < kInfoHeaderSize || h.size > image.size()) return "bad image header size " + Str(h.size);
    const uint32_t bits = h.bitCount;
    if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return "unsupported bit depth " + Str(bits);
    if (std::string bad = CheckInfoHeader(h); !bad.empty()) return bad;
    if (h.height <= 0 || h.height % 2 != 0 || h.height / 2 > kMaxSide)
        return "image height " + std::to_string(h.height) + " is not twice a height of 1.." + Str(kMaxSide);
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height / 2);
    const uint64_t maxColors = bits <= 8 ? uint64_t{1} << bits : 0;
    if (h.colorsUsed > maxColors && bits <= 8)
        return "palette of " + Str(h.colorsUsed) + " colours is too large for " + Str(bits) + " bits";
    const uint64_t paletteSize = bits <= 8 ? 4 * (h.colorsUsed ? h.colorsUsed : maxColors) : 0;
    const uint64_t xorSize = RowStride(width, bits) * height;
    const uint64_t maskSize = RowStride(width, 1) * height;
    const uint64_t need = h.size + paletteSize + xorSize + maskSize;
    if (need > image.size()) return "image data truncated: " + Str(need) + " bytes needed, " + Str(image.size()) + " present";
    *out = IconLayout{width, height, bits, image.subspan(h.size, paletteSize),
                      image.subspan(h.size + paletteSize, xorSize), image.subspan(h.size + paletteSize + xorSize, maskSize)};
    if (bits <= 8 && !IndicesInPalette(*out)) return "colour index outside the palette of " + Str(paletteSize / 4) + " colours";
    return "";
}

IconResult DecodeIconImage(Bytes image) {
    IconLayout l;
    if (std::string bad = CheckIconImage(image, &l); !bad.empty()) return IconError(bad);
    IconResult r;
    r.image.color = l.bits <= 8 ? Surface(l.width, l.height) : ReadTrueColor(l.pixels, l.width, l.height, l.bits, false);
    if (r.image.color.Empty()) return IconError(NoMemory(l.width, l.height));
    if (l.bits <= 8) ReadIndexed(l, r.image.color);
    r.image.mask = ReadMask(l.mask, l.width, l.height);
    if (r.image.mask.Empty()) return IconError(NoMemory(l.width, l.height));
    return r;
}

}  // namespace

IconResult DecodeIco(std::span<const unsigned char> file, int width, int height, IcoImages images) {
    std::string error;
    const std::vector<IconEntry> entries = ReadDirectory(file, &error);
    if (entries.empty()) return IconError(error);
    const IconEntry* chosen = &entries.front();
    for (const IconEntry& e : entries) {
        if (e.width == width && e.height == height) {
            chosen = &e;
            break;
        }
    }
    IconResult r = DecodeIconImage(chosen->data);
    if (!r.ok()) return r;
    // The other sizes are checked as strictly: a broken one fails the file.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (&entries[i] == chosen) continue;
        IconResult other;
        if (images == IcoImages::All) {
            other = DecodeIconImage(entries[i].data);
        } else {
            IconLayout unused;
            if (std::string bad = CheckIconImage(entries[i].data, &unused); !bad.empty()) other = IconError(bad);
        }
        if (!other.ok()) {
            other.error.insert(other.error.find(':') + 2, "image " + Str(i) + ": ");
            return other;
        }
        if (images == IcoImages::All) r.image.others.push_back(std::move(other.image));
    }
    return r;
}
