// The layer seen from inside, for tests and tools.
#include "tests/support/inside.h"

#include "platform/window/winapp.h"

namespace inside {

CWnd* MainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

const Surface& MainClient() {
    static const Surface none;
    CWnd* wnd = MainWnd();
    return wnd ? wnd->ClientSurface().Pixels() : none;
}

}  // namespace inside
