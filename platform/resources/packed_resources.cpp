// The web program's resources are built in packed (rcembed --pack): its
// page reads this table once the program is loaded, expands each file
// with the browser's own zlib (DecompressionStream) into the room kept for
// it, and only then starts main(). Packed, the pictures are 13 KiB of the
// program instead of 1.6 MB to download, compile and copy before the first
// frame.
#include <emscripten/emscripten.h>

#include "platform/resources/resource_table.h"

// PackedResource as the page reads it: four 32-bit words.
static_assert(sizeof(PackedResource) == 16, "the page reads each entry as four 32-bit words");

extern "C" {

EMSCRIPTEN_KEEPALIVE const PackedResource* web_packed_resources() { return kPackedResources; }

EMSCRIPTEN_KEEPALIVE size_t web_packed_resource_count() { return kPackedResourceCount; }

}  // extern "C"
