// Decoding of the program's bitmaps and icons, with the errors that name
// them. Finding them is the resource source's: the built-in tables
// (builtin_resources.cpp) or, on Windows, the executable's own resources
// (executable_resources.cpp).
#include "platform/resources/resources.h"

#include "platform/resources/image_decode.h"

namespace {

std::string Shown(const char* name) { return name ? name : "(null)"; }

}  // namespace

BitmapCheck CheckBitmapResource(const char* name) {
    const ResourceData* r = FindResourceData(ResourceType::Bitmap, name);
    if (!r) {
        BitmapCheck missing;
        missing.error = "no bitmap resource named " + Shown(name);
        return missing;
    }
    BitmapCheck result = CheckBitmapBytes({r->data, r->size});
    if (!result.ok()) result.error = Shown(r->name) + ": " + result.error;
    return result;
}

BitmapResult LoadBitmapResource(const char* name) { return DecodeChecked(CheckBitmapResource(name)); }

IconResult LoadIconResource(const char* name, IcoImages images) {
    const ResourceData* r = FindResourceData(ResourceType::Icon, name);
    if (!r) {
        IconResult missing;
        missing.error = "no icon resource named " + Shown(name);
        return missing;
    }
    IconResult result = DecodeIco({r->data, r->size}, 32, 32, images);
    if (!result.ok()) result.error = Shown(r->name) + ": " + result.error;
    return result;
}
