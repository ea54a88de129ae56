// A rectangle of 32-bit pixels (0x00RRGGBB, one word a pixel, rows top
// down), the storage behind every bitmap and window of the layer. Large
// surfaces come straight from the operating system's zeroed pages, so the
// rows and pages that are never written cost no resident memory; rows
// longer than a page start on a page of their own when that wastes little,
// so that writing the left end of many rows does not bring in the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

class Surface {
public:
    Surface() = default;
    // Zero-filled (black) pixels; width and height below 1 give an empty surface.
    Surface(int width, int height, bool monochrome = false);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_ == nullptr; }
    // A monochrome surface holds only black (0) and white (0xFFFFFF).
    bool Monochrome() const { return monochrome_; }
    CRect Bounds() const { return CRect(0, 0, width_, height_); }

    uint32_t* Row(int y) { return pixels_ + static_cast<size_t>(y) * stride_; }
    const uint32_t* Row(int y) const { return pixels_ + static_cast<size_t>(y) * stride_; }
    // Pixels from the start of one row to the start of the next.
    int Stride() const { return stride_; }
    uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, uint32_t p) { Row(y)[x] = p; }

    // Changes with every write through the raster operations, so that a copy
    // can tell whether its destination changed since it last wrote there.
    // Values come from one counter shared by all surfaces: a new surface, even
    // at the address of a destroyed one, never repeats an earlier value.
    uint64_t Version() const { return version_; }
    void Touch() { version_ = NextVersion(); }

private:
    static uint64_t NextVersion();
    void Release();

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    bool monochrome_ = false;
    uint32_t* pixels_ = nullptr;
    size_t bytes_ = 0;
    uint64_t version_ = NextVersion();
};

constexpr uint32_t PixelFromColor(COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}
