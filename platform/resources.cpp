// Lookup of the resources built into the program, by name with ASCII
// letter case ignored, and decoding of its bitmaps and icons. The tables
// themselves are linked in from elsewhere (see resource_table.h).
#include "platform/resources.h"

#include "platform/image_decode.h"
#include "platform/pixel_memory.h"
#include "platform/resource_table.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b)) return false;
    return *a == *b;
}

std::string Shown(const char* name) { return name ? name : "(null)"; }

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

BitmapCheck CheckBitmapResource(const char* name) {
    const ResourceData* r = FindResourceData(ResourceType::Bitmap, name);
    if (!r) {
        BitmapCheck missing;
        missing.error = "no bitmap resource named " + Shown(name);
        return missing;
    }
    BitmapCheck result = CheckBmp({r->data, r->size});
    if (!result.ok()) result.error = Shown(r->name) + ": " + result.error;
    return result;
}

BitmapResult LoadBitmapResource(const char* name) { return DecodeChecked(CheckBitmapResource(name)); }

IconResult LoadIconResource(const char* name) {
    const ResourceData* r = FindResourceData(ResourceType::Icon, name);
    if (!r) {
        IconResult missing;
        missing.error = "no icon resource named " + Shown(name);
        return missing;
    }
    IconResult result = DecodeIco({r->data, r->size});
    if (!result.ok()) result.error = Shown(r->name) + ": " + result.error;
    return result;
}
