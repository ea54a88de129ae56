// The framed top-level window and its standard closing.
#include "platform/window/framewnd.h"

#include "platform/window/winapp.h"

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                       CWnd* /*parent*/, LPCTSTR menuName, DWORD exStyle,
                       CCreateContext* /*context*/) {
    const WindowClassInfo* info = FindWindowClass(className);
    WindowDesc desc;
    desc.title = title ? title : "";
    desc.outer = rect;
    desc.style = style;
    desc.exStyle = exStyle | WS_EX_CLIENTEDGE;
    desc.menuName = menuName ? menuName : "";
    desc.icon = info ? info->icon : nullptr;
    desc.cursor = info ? info->cursor : nullptr;
    return CreateNative(className, desc);
}

void CFrameWnd::OnClose() {
    // No documents to save and nothing to ask: hide, then destroy. The
    // destruction posts the quit message when this is the main window.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) ShowWindow(SW_HIDE);
    DestroyWindow();
}
