// Zero-filled pixel memory: mapped zero pages for large blocks, the C heap
// for small ones.
#include "platform/pixel_memory.h"

#include <cstdint>
#include <atomic>
#include <cstdlib>

#ifdef _WIN32
// The compiler's own configuration may have asked for this already.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

std::atomic<int> g_grantsLeft{-1};

// False when a test has used up the allocations it allows.
bool Granted() {
    int left = g_grantsLeft.load();
    while (left > 0 && !g_grantsLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left != 0;
}

void* MapZeroPages(size_t bytes) {
#ifdef _WIN32
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
#endif
}

void UnmapPages(void* block, size_t bytes) {
#ifdef _WIN32
    (void)bytes;
    VirtualFree(block, 0, MEM_RELEASE);
#else
    munmap(block, bytes);
#endif
}

}  // namespace

void* AllocateZeroedPixels(size_t bytes) {
    if (bytes == 0 || !Granted()) return nullptr;
    if (bytes >= kMappedPixelBytes) return MapZeroPages(bytes);
    return std::calloc(1, bytes);
}

void FreeZeroedPixels(void* block, size_t bytes) {
    if (block == nullptr) return;
    if (bytes >= kMappedPixelBytes) {
        UnmapPages(block, bytes);
    } else {
        std::free(block);
    }
}

void ReleaseFilePages(const void* data, size_t bytes) {
#ifdef _WIN32
    (void)data;
    (void)bytes;
#else
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    // The pages are the file's own (never written), so the next read finds
    // the same bytes.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#endif
}

void PrepareForWriting(void* data, size_t bytes) {
#if defined(_WIN32) || !defined(MADV_POPULATE_WRITE)
    (void)data;
    (void)bytes;
#else
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    // Older kernels refuse the advice; the pages then come one fault at a time.
    if (bytes > 0) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

void LimitPixelAllocations(int granted) { g_grantsLeft.store(granted < 0 ? -1 : granted); }
