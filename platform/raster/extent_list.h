// The free space of a region handed out in blocks: first fit, so that
// blocks taken one after another lie side by side from the region's start,
// and a block given back joins its free neighbours.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

class ExtentList {
public:
    // A region of `size` units, all free.
    explicit ExtentList(size_t size);

    // The offset of `units` free units, now taken: the lowest such offset,
    // or nothing when no free extent is long enough or units is 0.
    std::optional<size_t> Take(size_t units);
    // Gives back a block from Take.
    void Give(size_t offset, size_t units);
    // Free units in all; the region's size when everything is given back.
    size_t FreeUnits() const;

private:
    struct Extent {
        size_t offset, units;
    };
    // Sorted by offset; no two touch.
    std::vector<Extent> free_;
};
