// First-fit bookkeeping of a region's free extents.
#include "platform/raster/extent_list.h"

#include <algorithm>
#include <iterator>

// Take cuts blocks from the front of a free extent, and Give returns them by checking only the
// extents on either side. Both keep the list sorted, which Give's binary search needs. Taken
// blocks aren't recorded, so callers must remember their lengths.
ExtentList::ExtentList(size_t size) {
    if (size > 0) free_.push_back({0, size});
}

std::optional<size_t> ExtentList::Take(size_t units) {
    if (units == 0) return std::nullopt;
    const auto fit =
        std::find_if(free_.begin(), free_.end(), [&](const Extent& e) { return e.units >= units; });
    if (fit == free_.end()) return std::nullopt;
    const size_t offset = fit->offset;
    // Taking 3 units from {4, 8} returns 4 and leaves {7, 5}, still in order.
    fit->offset += units;
    fit->units -= units;
    if (fit->units == 0) free_.erase(fit);
    return offset;
}

void ExtentList::Give(size_t offset, size_t units) {
    if (units == 0) return;
    auto next = std::lower_bound(free_.begin(), free_.end(), offset,
                                 [](const Extent& e, size_t at) { return e.offset < at; });
    // Here end() means that no free extent starts before the block.
    const auto previous = next == free_.begin() ? free_.end() : std::prev(next);
    const bool joinsPrevious = previous != free_.end() && previous->offset + previous->units == offset;
    const bool joinsNext = next != free_.end() && offset + units == next->offset;
    if (joinsPrevious && joinsNext) {
        // Giving back 2 units at 4 between {0, 4} and {6, 2} leaves {0, 8}.
        previous->units += units + next->units;
        free_.erase(next);
    } else if (joinsPrevious) {
        previous->units += units;
    } else if (joinsNext) {
        next->offset = offset;
        next->units += units;
    } else {
        free_.insert(next, {offset, units});
    }
}

size_t ExtentList::FreeUnits() const {
    size_t total = 0;
    for (const Extent& e : free_) total += e.units;
    return total;
}
