// Pixel storage of bitmaps and windows, and the version counter that tells
// copies whether a surface changed.
#include "platform/raster/surface.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/raster/pixel_memory.h"

uint64_t Surface::NextVersion() {
    static std::atomic<uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

namespace {

constexpr uint64_t kPageBytes = 4096;

// The bytes of one row in storage: a whole number of pages when the row is
// longer than a page and rounding it up adds at most an eighth.
uint64_t RowBytes(int width) {
    const uint64_t bytes = uint64_t{4} * static_cast<uint64_t>(width);
    if (bytes <= kPageBytes) return bytes;
    const uint64_t paged = (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    return paged - bytes <= bytes / 8 ? paged : bytes;
}

}  // namespace

Surface::Surface(int width, int height, bool monochrome, SurfaceStorage storage) : monochrome_(monochrome) {
    if (width < 1 || height < 1) return;
    uint64_t rowBytes = uint64_t{4} * static_cast<uint64_t>(width);
    if (rowBytes * static_cast<uint64_t>(height) > SIZE_MAX) return;
    if (storage == SurfaceStorage::AsWritten) {
        // Nothing is stored until something is written.
        width_ = width;
        height_ = height;
        return;
    }
    // Padding only pays where the operating system maps the pixels.
    if (rowBytes * static_cast<uint64_t>(height) >= kMappedPixelBytes) rowBytes = RowBytes(width);
    const uint64_t bytes = rowBytes * static_cast<uint64_t>(height);
    if (bytes > SIZE_MAX) return;
    pixels_ = static_cast<uint32_t*>(AllocateZeroedPixels(static_cast<size_t>(bytes)));
    if (pixels_ == nullptr) return;
    width_ = width;
    height_ = height;
    stride_ = static_cast<int>(rowBytes / 4);
    stored_ = width;
    storedBottom_ = height;
    bytes_ = static_cast<size_t>(bytes);
}

bool Surface::Widen(const CRect& area) {
    const CRect r = area & Bounds();
    if (r.IsRectEmpty()) return true;
    const bool noRows = storedTop_ >= storedBottom_;
    // Rows between stored ones were never written: their storage is still zero.
    const int top = noRows ? r.top : std::min(storedTop_, static_cast<int>(r.top));
    const int bottom = noRows ? r.bottom : std::max(storedBottom_, static_cast<int>(r.bottom));
    if (r.right > stored_) {
        // Half as wide again at least, so that a window widened step by step
        // is not copied at every step.
        const int columns = std::min(width_, std::max(r.right, stored_ + stored_ / 2));
        const size_t bytes = size_t{4} * static_cast<size_t>(columns) * static_cast<size_t>(height_);
        auto* grown = static_cast<uint32_t*>(AllocateZeroedPixels(bytes));
        if (grown == nullptr) return false;
        PrepareRows(grown, columns, top, bottom);
        for (int y = storedTop_; y < storedBottom_; ++y)
            std::memcpy(grown + static_cast<size_t>(y) * columns, Row(y), sizeof(uint32_t) * stored_);
        FreeZeroedPixels(pixels_, bytes_);
        pixels_ = grown;
        bytes_ = bytes;
        stride_ = stored_ = columns;
    } else if (noRows) {
        PrepareRows(pixels_, stride_, top, bottom);
    } else {
        PrepareRows(pixels_, stride_, top, storedTop_);
        PrepareRows(pixels_, stride_, storedBottom_, bottom);
    }
    storedTop_ = top;
    storedBottom_ = bottom;
    return true;
}

void Surface::PrepareRows(uint32_t* pixels, int stride, int top, int bottom) {
    // About to be written (or copied into), across their width more often than not.
    if (bottom > top)
        ::PrepareForWriting(pixels + static_cast<size_t>(top) * stride,
                            sizeof(uint32_t) * static_cast<size_t>(stride) * static_cast<size_t>(bottom - top));
}

void Surface::ReadPixels(int x, int y, int n, uint32_t* out) const {
    const int stored = std::clamp(StoredColumns(y) - x, 0, n);
    if (stored > 0) std::memcpy(out, Row(y) + x, sizeof(uint32_t) * stored);
    std::fill(out + stored, out + n, 0u);
}

Surface::~Surface() { Release(); }

Surface::Surface(Surface&& other) noexcept { *this = std::move(other); }

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        Release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
        stored_ = std::exchange(other.stored_, 0);
        storedTop_ = std::exchange(other.storedTop_, 0);
        storedBottom_ = std::exchange(other.storedBottom_, 0);
        monochrome_ = other.monochrome_;
        pixels_ = std::exchange(other.pixels_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
        Touch();
        other.Touch();
    }
    return *this;
}

void Surface::Release() {
    FreeZeroedPixels(pixels_, bytes_);
    pixels_ = nullptr;
    bytes_ = 0;
    width_ = height_ = stride_ = stored_ = storedTop_ = storedBottom_ = 0;
}
