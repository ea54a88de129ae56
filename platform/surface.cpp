// Pixel storage of bitmaps and windows, and the version counter that tells
// copies whether a surface changed.
#include "platform/surface.h"

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/pixel_memory.h"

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

Surface::Surface(int width, int height, bool monochrome) : monochrome_(monochrome) {
    if (width < 1 || height < 1) return;
    uint64_t rowBytes = uint64_t{4} * static_cast<uint64_t>(width);
    // Padding only pays where the operating system maps the pixels.
    if (rowBytes * static_cast<uint64_t>(height) >= kMappedPixelBytes) rowBytes = RowBytes(width);
    const uint64_t bytes = rowBytes * static_cast<uint64_t>(height);
    if (bytes > SIZE_MAX) return;
    pixels_ = static_cast<uint32_t*>(AllocateZeroedPixels(static_cast<size_t>(bytes)));
    if (pixels_ == nullptr) return;
    width_ = width;
    height_ = height;
    stride_ = static_cast<int>(rowBytes / 4);
    bytes_ = static_cast<size_t>(bytes);
}

Surface::~Surface() { Release(); }

Surface::Surface(Surface&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      stride_(other.stride_),
      monochrome_(other.monochrome_),
      pixels_(std::exchange(other.pixels_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)) {
    other.width_ = other.height_ = other.stride_ = 0;
    other.Touch();
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        Release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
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
    width_ = height_ = stride_ = 0;
}
