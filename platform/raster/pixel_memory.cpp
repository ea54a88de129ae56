// Zero-filled pixel memory: mapped zero pages for large blocks, the C heap
// for small ones (and for every block where there is no real mapping, as
// in WebAssembly's one linear memory), and on Linux one region of large
// pages for the largest.
#include "platform/raster/pixel_memory.h"

#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
// The compiler's own configuration may have asked for this already.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include "platform/raster/extent_list.h"
#endif

namespace {

// The layer has one thread: a plain count serves.
int g_grantsLeft = -1;

// False when a test has used up the allocations it allows.
bool Granted() {
    if (g_grantsLeft == 0) return false;
    if (g_grantsLeft > 0) --g_grantsLeft;
    return true;
}

#if defined(_WIN32) || defined(__linux__)
constexpr bool kMapsPages = true;
#else
constexpr bool kMapsPages = false;
#endif

#ifdef __linux__
size_t PageBytes() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// Blocks at least this large (a window's pixels, the saved copy of them)
// are carved out of one region that the system may back with 2 MB pages.
// A fault then brings in 2 MB where a 4 KB page costs a fault of its own,
// and faults are dear on virtual machines: 1.6 MB took about 6 ms in 4 KB
// pages and 0.2 ms in a 2 MB page on our build machine. Blocks are placed
// first fit, so a small window's pixels and its copy share one large page.
// Against plain mappings brought in by MADV_POPULATE_WRITE, the region
// still gives the first frame 3-5 ms (bench/startup.sh, interleaved).
// Linux only: a block given back is zeroed by MADV_DONTNEED, which other
// systems do not promise.
constexpr size_t kRegionBlockBytes = 512 * 1024;
constexpr size_t kLargePageBytes = size_t{2} << 20;
constexpr size_t kRegionBytes = 4 * kLargePageBytes;

class LargePageRegion {
public:
    // Zeroed pages for `bytes`, or null when the region has no room.
    void* Take(size_t bytes) {
        if (!Reserved()) return nullptr;
        const std::optional<size_t> first = free_.Take(Pages(bytes));
        return first ? base_ + *first * PageBytes() : nullptr;
    }
    // False when the block is not the region's.
    bool Give(void* block, size_t bytes) {
        auto* at = static_cast<char*>(block);
        if (base_ == nullptr || at < base_ || at >= base_ + kRegionBytes) return false;
        // Its memory goes back, and reads as zeros when next taken.
        madvise(at, Pages(bytes) * PageBytes(), MADV_DONTNEED);
        free_.Give(static_cast<size_t>(at - base_) / PageBytes(), Pages(bytes));
        return true;
    }

private:
    static size_t Pages(size_t bytes) { return (bytes + PageBytes() - 1) / PageBytes(); }

    // Address space only, aligned to a large page, until it is written.
    bool Reserved() {
        if (tried_) return base_ != nullptr;
        tried_ = true;
        const size_t span = kRegionBytes + kLargePageBytes;
        void* map = mmap(nullptr, span, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (map == MAP_FAILED) return false;
        auto* start = static_cast<char*>(map);
        const uintptr_t misalign = reinterpret_cast<uintptr_t>(start) & (kLargePageBytes - 1);
        const size_t head = misalign == 0 ? 0 : kLargePageBytes - misalign;
        base_ = start + head;
        if (head > 0) munmap(start, head);
        munmap(base_ + kRegionBytes, span - head - kRegionBytes);
#ifdef MADV_HUGEPAGE
        // A system without large pages declines; the region still works.
        madvise(base_, kRegionBytes, MADV_HUGEPAGE);
#endif
        return true;
    }

    char* base_ = nullptr;
    bool tried_ = false;
    ExtentList free_{kRegionBytes / PageBytes()};
};

// Never destroyed: blocks may be given back by destructors that run late.
LargePageRegion& Region() {
    static auto* region = new LargePageRegion;
    return *region;
}
#endif

void* MapZeroPages(size_t bytes) {
#ifdef _WIN32
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#elif !defined(__linux__)
    return std::calloc(1, bytes);
#else
    if (bytes >= kRegionBlockBytes) {
        if (void* block = Region().Take(bytes)) return block;
    }
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
#endif
}

void UnmapPages(void* block, size_t bytes) {
#ifdef _WIN32
    (void)bytes;
    VirtualFree(block, 0, MEM_RELEASE);
#elif !defined(__linux__)
    (void)bytes;
    std::free(block);
#else
    if (bytes < kRegionBlockBytes || !Region().Give(block, bytes)) munmap(block, bytes);
#endif
}

}  // namespace

void* AllocateZeroedPixels(size_t bytes) {
    if (bytes == 0 || !Granted()) return nullptr;
    if (kMapsPages && bytes >= kMappedPixelBytes) return MapZeroPages(bytes);
    return std::calloc(1, bytes);
}

void FreeZeroedPixels(void* block, size_t bytes) {
    if (block == nullptr) return;
    if (kMapsPages && bytes >= kMappedPixelBytes) {
        UnmapPages(block, bytes);
    } else {
        std::free(block);
    }
}

void ReleaseFilePages(const void* data, size_t bytes) {
#ifndef __linux__
    (void)data;
    (void)bytes;
#else
    const uintptr_t page = PageBytes();
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    // The pages are the file's own (never written), so the next read finds
    // the same bytes.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#endif
}

void PrepareForWriting(void* data, size_t bytes) {
#if !defined(__linux__) || !defined(MADV_POPULATE_WRITE)
    (void)data;
    (void)bytes;
#else
    const uintptr_t page = PageBytes();
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    // Older kernels refuse the advice; the pages then come one fault at a time.
    if (bytes > 0) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

void LimitPixelAllocations(int granted) { g_grantsLeft = granted < 0 ? -1 : granted; }
