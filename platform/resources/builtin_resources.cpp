// Where the resources come from on Linux: the tables that rcembed builds
// from the resource script into the program (see resource_table.h),
// searched by name with ASCII letter case ignored. Bitmaps there are whole
// .bmp files.
#include "platform/resources/image_decode.h"
#include "platform/raster/pixel_memory.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b)) return false;
    return *a == *b;
}

}  // namespace

const ResourceData* FindResourceData(ResourceType type, const char* name) {
    if (!name) return nullptr;
    for (size_t i = 0; i < kResourceCount; ++i) {
        const ResourceData& r = kResources[i];
        if (r.type == type && SameName(r.name, name)) return &r;
    }
    return nullptr;
}

void ReleaseBitmapResources() {
    // The whole pages inside each picture's bytes; reading one picture also
    // maps its neighbours' pages, so all of them are let go together.
    for (size_t i = 0; i < kResourceCount; ++i)
        if (kResources[i].type == ResourceType::Bitmap)
            ReleaseFilePages(kResources[i].data, kResources[i].size);
}

const MenuResource* FindMenuResource(const char* name) {
    if (!name) return nullptr;
    for (size_t i = 0; i < kMenuCount; ++i)
        if (SameName(kMenus[i].name, name)) return &kMenus[i];
    return nullptr;
}

BitmapCheck CheckBitmapBytes(std::span<const unsigned char> bytes) { return CheckBmp(bytes); }
