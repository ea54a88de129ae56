// Drawing objects and device contexts: bitmaps, pens, brushes, memory
// contexts and contexts on a window's client area, with block transfers
// (SRCCOPY, SRCAND, SRCPAINT) and pen lines done by the raster engine.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/window/handles.h"
#include "platform/raster/raster.h"
#include "platform/resources/resources.h"
#include "platform/raster/surface.h"
#include "platform/raster/types.h"

class CWnd;
class CDC;
class WindowSurface;

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCPAINT = 0x00EE0086;

constexpr int PS_SOLID = 0;
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Width or height of the primary screen, as the running shell reports it.
int GetSystemMetrics(int index);

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Stock objects: WHITE_BRUSH and BLACK_BRUSH, which make this a brush.
    BOOL CreateStockObject(int index);
    virtual BOOL DeleteObject() { return TRUE; }

    bool IsStock() const { return stock_; }

protected:
    bool stock_ = false;
    COLORREF stockColor_ = 0;
};

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override;

    // Loads the named bitmap resource (name case ignored), checking all of
    // it; the pixels are converted to the display's format the first time
    // they are asked for. FALSE when it is missing or malformed, or when
    // this object already holds a bitmap.
    BOOL LoadBitmap(LPCTSTR name);
    // A colour bitmap, unless pDC is a memory context holding a monochrome
    // bitmap, as a new memory context does: then a monochrome one. FALSE for
    // a size below 1 x 1, or when this object already holds a bitmap.
    BOOL CreateCompatibleBitmap(CDC* pDC, int width, int height);
    // Frees the pixels; a context that has this bitmap selected gets its own
    // first bitmap back. The destructor does the same.
    BOOL DeleteObject() override;

    // The size in pixels; 0 x 0 when there is no bitmap.
    CSize GetBitmapDimension() const;
    bool IsLoaded() const { return surface_ != nullptr || undecoded_.has_value(); }
    // The pixels, null when there is no bitmap. A bitmap loaded from a
    // resource decodes them here, on the first call.
    Surface* GetSurface() { return surface_ ? surface_.get() : Decoded(); }
    const Surface* GetSurface() const { return surface_ ? surface_.get() : Decoded(); }
    // Whether the pixels exist yet: false for a loaded bitmap whose pixels
    // nobody has asked for.
    bool IsDecoded() const { return surface_ != nullptr; }
    // The first copy from a loaded bitmap reads its pixels where the
    // resource keeps them, needing neither decoding nor memory; a picture
    // copied from again is likely drawn often, and is decoded instead
    // (false then, as once it is decoded).
    bool RowsInPlace(PixelRows* rows) const;
    // After a copy that read the rows in place: they are not needed again
    // soon, so the resource's memory is let go until then.
    void DoneReadingInPlace() const;

private:
    friend class CDC;
    Surface* Decoded() const;  // decodes a loaded resource
    bool Monochrome() const;   // without decoding: resources are in colour

    // Like every drawing object, used by one thread only.
    mutable std::unique_ptr<Surface> surface_;
    // A loaded resource until its pixels are decoded into surface_.
    mutable std::optional<BitmapLayout> undecoded_;
    mutable bool readInPlace_ = false;  // a copy has read undecoded_ already
    CDC* selectedInto_ = nullptr;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL DeleteObject() override;

    bool IsCreated() const { return created_; }
    int Width() const { return width_; }
    COLORREF Color() const { return color_; }

private:
    bool created_ = false;
    int width_ = 1;
    COLORREF color_ = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF Color() const { return stockColor_; }
    // A handle valid for the rest of the run, as a stock object's is, and
    // shared by every brush of the same colour; null before the brush is made.
    HBRUSH GetSafeHandle() const;

private:
    bool solid_ = false;
};

// A device context: a memory context with a bitmap selected into it, or a
// context on a window's client area clipped to a set of rectangles.
class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this a memory context compatible with pDC (or with the screen
    // when null); its first bitmap is a 1 x 1 monochrome one.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Selecting returns the object selected before (the built-in one at first),
    // or null when nothing changed: an empty object, a bitmap for a context
    // on a window, or a bitmap already selected into another context.
    // Lines use the pen's width and colour as they were when it was selected.
    CBitmap* SelectObject(CBitmap* bitmap);
    CPen* SelectObject(CPen* pen);

    // FALSE for a raster operation other than SRCCOPY, SRCAND and SRCPAINT,
    // or when either context has nothing to draw on.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    // Returns the previous position.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

    bool IsMemoryDC() const { return memory_; }
    // The bitmap now selected into a memory context.
    CBitmap* GetCurrentBitmap() const { return bitmap_; }

protected:
    // Contexts on windows (CClientDC, CPaintDC) attach to a client area.
    void AttachWindow(WindowSurface* surface, std::vector<CRect> clip);
    void DetachWindow();

private:
    friend class CBitmap;
    Surface* Target();
    const std::vector<CRect>& Clip() const;
    void Drawn(const CRect& area);  // records what a drawing changed
    // Runs draw(clip) for each clip rectangle and records the union of what
    // the calls report writing.
    template <typename Draw>
    void DrawEachClip(Draw draw) {
        CRect written;
        for (const CRect& clip : Clip()) written = written | draw(clip);
        Drawn(written);
    }
    void ReleaseBitmap(CBitmap* bitmap);  // the bitmap goes away: select our own

    bool memory_ = false;
    std::unique_ptr<CBitmap> initialBitmap_;
    CBitmap* bitmap_ = nullptr;
    std::unique_ptr<CPen> defaultPen_;
    CPen* pen_ = nullptr;
    int penWidth_ = 1;
    COLORREF penColor_ = 0;
    CPoint position_;
    WindowSurface* window_ = nullptr;
    std::vector<CRect> clip_;
};

// A context on a window's whole client area for the length of one operation.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;
};

// The context of one paint message: construction erases the part of the
// window waiting to be painted with the class's background brush, clips
// every drawing to it and marks it painted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    CWnd* wnd_;
};
