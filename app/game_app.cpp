// Start-up: the window class, the main window, the first paint and the
// first set-up.
#include "app/game_app.h"

#include "platform/window/gdi.h"
#include "view/game_wnd.h"
#include "view/pictures.h"

CGameApp theApp;

CGameApp::~CGameApp() = default;

BOOL CGameApp::InitInstance() {
    CBrush background;
    background.CreateStockObject(WHITE_BRUSH);
    HICON icon = LoadIcon(ICON_NAME);
    HCURSOR arrow = LoadStandardCursor(IDC_ARROW);
    LPCTSTR className = AfxRegisterWndClass(0, arrow, background.GetSafeHandle(), icon);

    CGameWnd* wnd = new CGameWnd(className);
    m_pMainWnd = wnd;
    wnd->ShowWindow(m_nCmdShow);
    wnd->UpdateWindow();
    wnd->SetUpGame();
    return TRUE;
}
