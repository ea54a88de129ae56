// A rectangle of 32-bit pixels (0x00RRGGBB, one word a pixel, rows top
// down), the storage behind every bitmap and window of the layer. Large
// surfaces come straight from the operating system's zeroed pages, so the
// rows and pages that are never written cost no resident memory; rows
// longer than a page start on a page of their own when that wastes little,
// so that writing the left end of many rows does not bring in the rest.
//
// A surface made to be stored as written (a blank bitmap that is drawn into
// a part at a time, such as a screen-sized copy of a small window) keeps
// only the columns from its left edge to the rightmost one written, in rows
// no longer than that: the pages a small drawing touches are then as few as
// its pixels need, and pixels never written read as black without being
// brought in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/raster/types.h"

enum class SurfaceStorage { Whole, AsWritten };

class Surface {
public:
    Surface() = default;
    // Zero-filled (black) pixels; width and height below 1 give an empty
    // surface, and so does memory that cannot be had for Whole storage.
    Surface(int width, int height, bool monochrome = false, SurfaceStorage storage = SurfaceStorage::Whole);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0; }
    // A monochrome surface holds only black (0) and white (0xFFFFFF).
    bool Monochrome() const { return monochrome_; }
    CRect Bounds() const { return CRect(0, 0, width_, height_); }

    // Row y's stored pixels: StoredColumns(y) of them. A writer makes room
    // with Reserve first.
    uint32_t* Row(int y) { return pixels_ + static_cast<size_t>(y) * stride_; }
    const uint32_t* Row(int y) const { return pixels_ + static_cast<size_t>(y) * stride_; }
    // Pixels from the start of one row to the start of the next.
    int Stride() const { return stride_; }
    // How many pixels of row y, from the left, are stored; the rest are black.
    // The whole width for Whole storage.
    int StoredColumns(int y) const { return y >= storedTop_ && y < storedBottom_ ? stored_ : 0; }
    // Makes the pixels of `area` (within the bounds) stored, keeping every
    // pixel's value; false when memory for them cannot be had.
    bool Reserve(const CRect& area) {
        return (area.right <= stored_ && area.top >= storedTop_ && area.bottom <= storedBottom_) || Widen(area);
    }
    uint32_t Pixel(int x, int y) const { return x < StoredColumns(y) ? Row(y)[x] : 0; }
    void SetPixel(int x, int y, uint32_t p) {
        if (Reserve(CRect(x, y, x + 1, y + 1))) Row(y)[x] = p;
    }
    // Brings in the stored pixels' memory at once, for a surface about to
    // be written whole (see PrepareForWriting).
    void PrepareForWriting() { PrepareRows(pixels_, stride_, storedTop_, storedBottom_); }
    // Pixels x .. x + n - 1 of row y, stored or not, into out.
    void ReadPixels(int x, int y, int n, uint32_t* out) const;

    // Changes with every write through the raster operations, so that a copy
    // can tell whether its destination changed since it last wrote there.
    // Values come from one counter shared by all surfaces: a new surface, even
    // at the address of a destroyed one, never repeats an earlier value.
    uint64_t Version() const { return version_; }
    void Touch() { version_ = NextVersion(); }

private:
    static uint64_t NextVersion();
    void Release();
    bool Widen(const CRect& area);
    static void PrepareRows(uint32_t* pixels, int stride, int top, int bottom);

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    // Columns [0, stored_) of rows [storedTop_, storedBottom_) are stored.
    int stored_ = 0;
    int storedTop_ = 0;
    int storedBottom_ = 0;
    bool monochrome_ = false;
    uint32_t* pixels_ = nullptr;
    size_t bytes_ = 0;
    uint64_t version_ = NextVersion();
};

constexpr uint32_t PixelFromColor(COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}
