// Drawing objects: stock brushes, bitmaps, pens and brushes.
#include <map>
#include <memory>

#include "platform/window/gdi.h"

// Gives drawing objects their state: a colour for stock and solid brushes, a pixel surface for
// bitmaps, a width and colour for pens. A bitmap or pen that already exists refuses to be created
// again until DeleteObject has run. A bitmap points at the device context it is selected into, and
// both its destructor and DeleteObject have that context release it before the surface goes.
BOOL CGdiObject::CreateStockObject(int index) {
    switch (index) {
        case WHITE_BRUSH: stockColor_ = RGB(255, 255, 255); break;
        case BLACK_BRUSH: stockColor_ = RGB(0, 0, 0); break;
        default: return FALSE;
    }
    stock_ = true;
    return TRUE;
}

CBitmap::~CBitmap() {
    if (selectedInto_ != nullptr) selectedInto_->ReleaseBitmap(this);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height) {
    if (IsLoaded()) return FALSE;
    // Only the bitmap selected into a memory context can make the new one monochrome; a null pDC
    // or any other context gives a colour surface.
    const CBitmap* current = pDC != nullptr && pDC->IsMemoryDC() ? pDC->GetCurrentBitmap() : nullptr;
    const bool monochrome = current != nullptr && current->Monochrome();
    // Drawn into a part at a time, often far smaller than its size.
    auto surface = std::make_unique<Surface>(width, height, monochrome, SurfaceStorage::AsWritten);
    if (surface->Empty()) return FALSE;
    surface_ = std::move(surface);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!IsLoaded()) return FALSE;
    if (selectedInto_ != nullptr) selectedInto_->ReleaseBitmap(this);
    surface_.reset();
    undecoded_.reset();
    readInPlace_ = false;
    return TRUE;
}

CSize CBitmap::GetBitmapDimension() const {
    if (surface_ != nullptr) return CSize(surface_->Width(), surface_->Height());
    // The size is known before the pixels are decoded, so asking for it does not force decoding.
    if (undecoded_.has_value()) return CSize(undecoded_->width, undecoded_->height);
    return CSize();
}

bool CBitmap::Monochrome() const { return surface_ != nullptr && surface_->Monochrome(); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    if (created_ || style != PS_SOLID) return FALSE;
    created_ = true;
    width_ = width;
    color_ = color;
    return TRUE;
}

BOOL CPen::DeleteObject() {
    if (!created_) return FALSE;
    created_ = false;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    stockColor_ = color;
    solid_ = true;
    return TRUE;
}

HBRUSH CBrush::GetSafeHandle() const {
    if (!solid_ && !stock_) return nullptr;
    static std::map<COLORREF, BrushRecord> records;  // one per colour, never moved
    // try_emplace keeps the first record for a colour, so equal colours share one address.
    // AfxRegisterWndClass relies on this, since it compares brushes by pointer.
    return &records.try_emplace(stockColor_, BrushRecord{stockColor_}).first->second;
}
