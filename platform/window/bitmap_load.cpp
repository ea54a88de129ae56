// Bitmaps loaded from the program's resources: checked whole at load,
// decoded when their pixels are first wanted. Pictures that are loaded at
// start-up but drawn later, or never, cost neither the time to decode them
// nor the memory for their pixels until then.
#include <memory>

#include "platform/window/gdi.h"
#include "platform/resources/image_decode.h"
#include "platform/resources/resources.h"

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    if (IsLoaded() || name == nullptr) return FALSE;
    const BitmapCheck checked = CheckBitmapResource(name);
    if (!checked.ok()) return FALSE;
    undecoded_ = checked.layout;
    return TRUE;
}

Surface* CBitmap::Decoded() const {
    if (undecoded_.has_value()) {
        surface_ = std::make_unique<Surface>(DecodeBmpRows(*undecoded_));
        ReleaseBitmapResources();
        undecoded_.reset();
    }
    return surface_.get();
}

namespace {

void ReadLayoutPixels(const void* layout, int x, int y, int n, uint32_t* out) {
    ReadBmpPixels(*static_cast<const BitmapLayout*>(layout), x, y, n, out);
}

}  // namespace

bool CBitmap::RowsInPlace(PixelRows* rows) const {
    if (!undecoded_.has_value() || readInPlace_) return false;
    readInPlace_ = true;
    *rows = PixelRows{undecoded_->width, undecoded_->height, &*undecoded_, ReadLayoutPixels};
    return true;
}

void CBitmap::DoneReadingInPlace() const {
    ReleaseBitmapResources();
}
