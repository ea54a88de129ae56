// Zero-filled pixel memory: mapped zero pages for large blocks, the C heap
// for small ones (and for every block where there is no real mapping, as
// in WebAssembly's one linear memory).
#include "platform/pixel_memory.h"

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
#endif

void* MapZeroPages(size_t bytes) {
#ifdef _WIN32
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#elif defined(__linux__)
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
#else
    return std::calloc(1, bytes);
#endif
}

void UnmapPages(void* block, size_t bytes) {
#ifdef _WIN32
    (void)bytes;
    VirtualFree(block, 0, MEM_RELEASE);
#elif defined(__linux__)
    munmap(block, bytes);
#else
    (void)bytes;
    std::free(block);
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
#ifdef __linux__
    const uintptr_t page = PageBytes();
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    // The pages are the file's own (never written), so the next read finds
    // the same bytes.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

void PrepareForWriting(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const uintptr_t page = PageBytes();
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    // Older kernels refuse the advice; the pages then come one fault at a time.
    if (bytes > 0) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void LimitPixelAllocations(int granted) { g_grantsLeft = granted < 0 ? -1 : granted; }
