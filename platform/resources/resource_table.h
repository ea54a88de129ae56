// The tables of resources built into the program, searched by
// resources.cpp. The program's own tables are generated from its resource
// script by the rcembed tool and linked in from the lumarow_resources
// library; a test may link a small table of its own instead.
#pragma once

#include <cstddef>

#include "platform/resources/resources.h"

extern const ResourceData kResources[];
extern const size_t kResourceCount;
extern const MenuResource kMenus[];
extern const size_t kMenuCount;

// Tables built packed (rcembed --pack: the web program) hold each file
// deflated, in the zlib format; the program expands it into `data`, the
// room of `size` bytes that kResources points to, before reading any.
struct PackedResource {
    unsigned char* data;
    size_t size;
    const unsigned char* packed;
    size_t packedSize;
};
extern const PackedResource kPackedResources[];
extern const size_t kPackedResourceCount;
