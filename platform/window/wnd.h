// Windows of the layer: the base window class with its client area,
// painting, message dispatch through message maps, and message boxes. The
// running shell (headless, or a real desktop) provides the native window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/handles.h"
#include "platform/window/msgmap.h"
#include "platform/raster/types.h"
#include "platform/window/window_surface.h"

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

// Message box types and results.
constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;

// What the layer knows of a frame's native window, from which it tells the
// shell what to make.
struct WindowDesc {
    std::string title;
    CRect outer;  // screen coordinates, frame included
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string menuName;  // menu resource, empty for none
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
};

class NativeWindowDesc;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    static const AFX_MSGMAP* GetThisMessageMap();

    bool IsCreated() const { return created_; }
    bool IsVisible() const { return visible_; }
    int ShowState() const { return showState_; }
    const std::string& Title() const { return desc_.title; }
    const WindowDesc& Desc() const { return desc_; }

    BOOL ShowWindow(int nCmdShow);
    // Delivers a pending paint message at once.
    void UpdateWindow();
    BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Modal box owned by this window; without a caption the application's
    // name stands in the caption.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    // Whether a box of this window's is open: it then takes no input.
    bool HasModalBox() const { return modalBoxes_ > 0; }

    // The native window's description (null before it is made).
    const NativeWindowDesc* NativeDesc() const { return native_.get(); }

    // The system minimised the window, or showed it again.
    void SystemMinimized();
    void SystemRestored();

    // The client area's pixels.
    WindowSurface& ClientSurface() { return client_; }
    void GetClientRect(RECT* rect) const;
    // Adds a rectangle (the whole client area when null) to the update region.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }

    // The paint protocol used by CPaintDC: erase the update region with the
    // class's background brush, mark it painted and return it.
    std::vector<CRect> BeginPaint();
    void EndPaint() {}

    // Colour of the window class's background brush.
    COLORREF BackgroundColor() const;

    // Routes a message through the message maps, else to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Makes the native window through the running shell; hidden until shown.
    BOOL CreateNative(LPCTSTR className, const WindowDesc& desc);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the last message a window gets; frames delete themselves.
    virtual void PostNcDestroy() {}

private:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam);
    void OnNcDestroy();

    WindowSurface client_;
    WindowDesc desc_;
    std::unique_ptr<NativeWindowDesc> native_;
    int modalBoxes_ = 0;
    std::string className_;
    bool created_ = false;
    bool visible_ = false;
    int showState_ = SW_HIDE;
};

// Registers (or finds) a window class with these fields and returns its name.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                            HBRUSH background = nullptr, HICON icon = nullptr);

struct WindowClassInfo {
    UINT style;
    HCURSOR cursor;
    HBRUSH background;
    HICON icon;
};
// The fields of a registered class; null for an unknown name.
const WindowClassInfo* FindWindowClass(LPCTSTR name);
