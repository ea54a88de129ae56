// Bitmaps loaded from the program's resources.
#include <memory>
#include <utility>

#include "platform/gdi.h"
#include "platform/resources.h"

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    if (IsLoaded() || name == nullptr) return FALSE;
    BitmapResult loaded = LoadBitmapResource(name);
    if (!loaded.ok() || loaded.pixels.Empty()) return FALSE;
    surface_ = std::make_unique<Surface>(std::move(loaded.pixels));
    return TRUE;
}
