// The main window: creation (centred on the screen, with its title, style
// and menu, then its drawing surface), teardown and the message map.
#include "res/resource.h"
#include "view/game_wnd.h"
#include "view/pictures.h"

namespace {
constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 420;
}  // namespace

BEGIN_MESSAGE_MAP(CGameWnd, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(IDM_EXIT, OnExit)
    ON_COMMAND(IDM_START, OnStart)
    ON_COMMAND(IDM_HELP, OnHelp)
    ON_COMMAND(IDM_ABOUT, OnAbout)
END_MESSAGE_MAP()

CGameWnd::CGameWnd(LPCTSTR className) {
    ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    CRect rect;
    rect.left = (ScreenWidth - kWindowWidth) / 2;
    rect.top = (ScreenHeight - kWindowHeight) / 2;
    rect.right = rect.left + kWindowWidth;
    rect.bottom = rect.top + kWindowHeight;
    Create(className, "Lumarow", WS_OVERLAPPEDWINDOW, rect, nullptr, MENU_NAME);
    CreateDrawingSurface();
}

CGameWnd::~CGameWnd() {
    // The saved picture's bitmap cannot be freed while selected: the
    // context goes first, then the members in reverse order.
    m_memDC.DeleteDC();
}
