// Device contexts: memory contexts holding a bitmap and contexts on a
// window's client area, drawing through the raster engine.
#include "platform/window/gdi.h"

#include <climits>
#include <utility>

#include "platform/raster/raster.h"
#include "platform/window/window_surface.h"
#include "platform/window/wnd.h"

namespace {

// A memory context draws anywhere on its bitmap.
const CRect kEverywhere(INT_MIN, INT_MIN, INT_MAX, INT_MAX);

bool OpFromRop(DWORD rop, RasterOp* op) {
    switch (rop) {
        case SRCCOPY: *op = RasterOp::Copy; return true;
        case SRCAND: *op = RasterOp::And; return true;
        case SRCPAINT: *op = RasterOp::Or; return true;
        default: return false;
    }
}

// A copy of a whole surface, for a transfer that must read its source as
// it was before writing to it.
Surface Snapshot(const Surface& src) {
    Surface copy(src.Width(), src.Height(), src.Monochrome());
    BlitSurface(copy, 0, 0, src.Width(), src.Height(), src, 0, 0, RasterOp::Copy, copy.Bounds());
    return copy;
}

}  // namespace

CDC::CDC() : defaultPen_(std::make_unique<CPen>(PS_SOLID, 1, RGB(0, 0, 0))), pen_(defaultPen_.get()) {}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    if (memory_ || window_ != nullptr) return FALSE;
    initialBitmap_ = std::make_unique<CBitmap>();
    initialBitmap_->surface_ = std::make_unique<Surface>(1, 1, true);
    initialBitmap_->selectedInto_ = this;
    bitmap_ = initialBitmap_.get();
    memory_ = true;
    clip_.assign(1, kEverywhere);
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!memory_ && window_ == nullptr) return FALSE;
    if (bitmap_ != nullptr) bitmap_->selectedInto_ = nullptr;
    bitmap_ = nullptr;
    initialBitmap_.reset();  // lets go of any other context it was lent to
    memory_ = false;
    DetachWindow();
    pen_ = defaultPen_.get();
    penWidth_ = 1;
    penColor_ = 0;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (!memory_ || bitmap == nullptr || !bitmap->IsLoaded()) return nullptr;
    if (bitmap == bitmap_) return bitmap;
    if (bitmap->selectedInto_ != nullptr) return nullptr;  // one context at a time
    CBitmap* previous = bitmap_;
    if (previous != nullptr) previous->selectedInto_ = nullptr;
    bitmap_ = bitmap;
    bitmap->selectedInto_ = this;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr || !pen->IsCreated()) return nullptr;
    CPen* previous = pen_;
    pen_ = pen;
    penWidth_ = pen->Width();
    penColor_ = pen->Color();
    return previous;
}

void CDC::ReleaseBitmap(CBitmap* bitmap) {
    if (bitmap_ != bitmap) return;
    CBitmap* own = initialBitmap_.get();
    if (own == bitmap) return;  // our own stays selected, emptied
    bitmap->selectedInto_ = nullptr;
    bitmap_ = nullptr;
    if (own != nullptr && own->selectedInto_ == nullptr) {
        bitmap_ = own;
        own->selectedInto_ = this;
    }
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    RasterOp op;
    if (!OpFromRop(rop, &op) || src == nullptr) return FALSE;
    Surface* target = Target();
    if (target == nullptr) return FALSE;
    if (memory_ && src->window_ != nullptr && op == RasterOp::Copy) {
        src->window_->CopyOut(*target, x, y, width, height, xSrc, ySrc);
        return TRUE;
    }
    PixelRows inPlace;
    if (src->memory_ && src->bitmap_ != nullptr && src->bitmap_->RowsInPlace(&inPlace)) {
        DrawEachClip([&](const CRect& clip) {
            return BlitRows(*target, x, y, width, height, inPlace, xSrc, ySrc, op, clip);
        });
        src->bitmap_->DoneReadingInPlace();
        return TRUE;
    }
    const Surface* source = src->Target();
    if (source == nullptr) return FALSE;
    // Clip rectangles are applied one by one; a copy within the same pixels
    // must read them as they were before the first.
    Surface snapshot;
    if (source == target && Clip().size() > 1) {
        snapshot = Snapshot(*source);
        source = &snapshot;
    }
    DrawEachClip([&](const CRect& clip) {
        return BlitSurface(*target, x, y, width, height, *source, xSrc, ySrc, op, clip);
    });
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(position_, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    Surface* target = Target();
    if (target == nullptr) return FALSE;
    DrawEachClip([&](const CRect& clip) {
        return DrawLine(*target, position_.x, position_.y, x, y, penWidth_, PixelFromColor(penColor_),
                        clip);
    });
    position_ = CPoint(x, y);
    return TRUE;
}

void CDC::AttachWindow(WindowSurface* surface, std::vector<CRect> clip) {
    DeleteDC();
    window_ = surface;
    clip_ = std::move(clip);
}

void CDC::DetachWindow() {
    window_ = nullptr;
    clip_.clear();
}

Surface* CDC::Target() {
    if (window_ != nullptr) return &window_->Pixels();
    if (memory_ && bitmap_ != nullptr) return bitmap_->GetSurface();
    return nullptr;
}

const std::vector<CRect>& CDC::Clip() const { return clip_; }

void CDC::Drawn(const CRect& area) {
    if (window_ != nullptr && !area.IsRectEmpty()) window_->Damaged(area);
}

CClientDC::CClientDC(CWnd* wnd) {
    // Drawing reaches every kept pixel, also beyond the edges of a window
    // made smaller, so that a copy of the window out is exact there too.
    if (wnd != nullptr) AttachWindow(&wnd->ClientSurface(), {wnd->ClientSurface().KeptBounds()});
}

CClientDC::~CClientDC() { DetachWindow(); }

CPaintDC::CPaintDC(CWnd* wnd) : wnd_(wnd) {
    if (wnd != nullptr) AttachWindow(&wnd->ClientSurface(), wnd->BeginPaint());
}

CPaintDC::~CPaintDC() {
    DetachWindow();
    if (wnd_ != nullptr) wnd_->EndPaint();
}
