// Windows of the layer: the base window class with its client area,
// painting, messages and message boxes. The shell underneath (headless,
// or a real desktop) creates and shows the native window.
#pragma once

#include <vector>

#include "platform/types.h"
#include "platform/window_surface.h"

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The client area's pixels.
    WindowSurface& ClientSurface() { return client_; }
    void GetClientRect(RECT* rect) const;

    // Adds a rectangle (the whole client area when null) to the update region.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    // Delivers a pending paint message at once.
    void UpdateWindow();

    // The paint protocol used by CPaintDC: erase the update region with the
    // class's background colour, mark it painted and return it.
    std::vector<CRect> BeginPaint();
    void EndPaint() {}

    // Colour of the window class's background brush.
    COLORREF BackgroundColor() const { return background_; }
    void SetBackgroundColor(COLORREF c) { background_ = c; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    WindowSurface client_;
    COLORREF background_ = RGB(255, 255, 255);
};
