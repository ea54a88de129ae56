// The framed top-level window: caption, sizing border, menu bar, and the
// standard closing (hide, destroy, quit when it is the main window,
// delete the window object).
#pragma once

#include "platform/window/wnd.h"

struct CCreateContext;

class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    ~CFrameWnd() override = default;

    static const CRect rectDefault;

    // Creates the window, hidden, with the given outer rectangle in screen
    // coordinates and the menu from the named resource.
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr,
                LPCTSTR menuName = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);

protected:
    afx_msg void OnClose();
    // A frame deletes its own object once its window is gone.
    void PostNcDestroy() override { delete this; }

    DECLARE_MESSAGE_MAP()
};
