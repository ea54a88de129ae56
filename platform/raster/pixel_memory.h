// Zero-filled memory for pixel storage. Large blocks come straight from the
// operating system's zero pages, so pages never written cost no resident
// memory; small ones come from the C heap. On Linux the largest share a
// region that the system may back with large pages, brought in a few
// faults at a time rather than one fault per 4 KB.
#pragma once

#include <cstddef>

// Blocks of at least this many bytes are mapped from the system.
constexpr size_t kMappedPixelBytes = 256 * 1024;

// Zeroed memory of the given size, or null when it cannot be had.
void* AllocateZeroedPixels(size_t bytes);
// Releases a block from AllocateZeroedPixels of the same size.
void FreeZeroedPixels(void* block, size_t bytes);

// Read-only data mapped from the program's own file (its built-in
// pictures) that will not be read again soon: the process lets go of the
// whole pages inside it, and a later read brings them back from the
// system's file cache. Only for data that is never written.
void ReleaseFilePages(const void* data, size_t bytes);

// Memory from AllocateZeroedPixels that is about to be written whole: its
// pages are brought in by one request rather than one fault at a time,
// which costs several times less where faults are dear (virtual machines).
// Only a hint: nothing changes if the system declines.
void PrepareForWriting(void* data, size_t bytes);

// For tests of running out of memory: the next `granted` allocations are
// made as usual and every later one is refused, until this is called with
// a negative count (the default: no limit).
void LimitPixelAllocations(int granted);
