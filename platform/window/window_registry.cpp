// The message queue of the one user-interface thread, the list of live
// windows, and the current shell.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/window/gdi.h"
#include "platform/window/messages.h"
#include "platform/window/wnd.h"
#include "platform/window/window_registry.h"
#include "platform/window/winapp.h"

namespace {

// Holds the message queue, the live windows and the bound shell, and runs the loop's wait.
// PeekMessage serves queued messages first, then a posted quit, then a paint for a window that
// needs one. GetMessage waits on the shell when there is nothing, after bringing the screen up to
// date. DispatchMessage delivers to windows still registered. The state is plain globals without
// locks, so it belongs to one thread.
std::deque<MSG> g_queue;
bool g_quitPosted = false;
int g_quitCode = 0;
std::vector<CWnd*> g_windows;
Shell* g_shell = nullptr;
WindowLoopWatch g_watch;

bool Paintable(const CWnd* w) {
    return w->IsCreated() && w->IsVisible() && w->ShowState() != SW_SHOWMINIMIZED;
}

}  // namespace

Shell* CurrentShell() { return g_shell; }
void SetCurrentShell(Shell* shell) { g_shell = shell; }

void SetWindowLoopWatch(WindowLoopWatch watch) { g_watch = watch; }

void RegisterWindow(CWnd* wnd) { g_windows.push_back(wnd); }

void UnregisterWindow(CWnd* wnd) {
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), wnd), g_windows.end());
    // The window is already off the list here, so IsLiveWindow answers false if the callback asks.
    if (g_watch.gone) g_watch.gone(wnd);
    // Messages still queued for it go nowhere.
    for (MSG& m : g_queue)
        if (m.hwnd == wnd) m.hwnd = nullptr;
}

bool IsLiveWindow(const CWnd* wnd) {
    return std::find(g_windows.begin(), g_windows.end(), wnd) != g_windows.end();
}

void PostShellMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_queue.push_back(MSG{wnd, message, wParam, lParam});
}

void ClearMessageQueue() {
    g_queue.clear();
    // Without this reset, a quit left pending would end the next program's loop at once.
    g_quitPosted = false;
}

LayerWindow* ToLayerWindow(CWnd* wnd) { return reinterpret_cast<LayerWindow*>(wnd); }

CWnd* FromLayerWindow(LayerWindow* window) {
    // Only compared, never followed, until it is known to be live.
    CWnd* wnd = reinterpret_cast<CWnd*>(window);
    return wnd != nullptr && IsLiveWindow(wnd) ? wnd : nullptr;
}

void PostQuitMessage(int exitCode) {
    // A flag rather than a queue entry, so messages already queued are handled before the quit. A
    // second call before then replaces the code.
    g_quitPosted = true;
    g_quitCode = exitCode;
}

void PresentAllWindows() {
    if (g_shell == nullptr) return;
    for (CWnd* w : g_windows) {
        CRect changed = w->ClientSurface().TakeUnpresented();
        if (!changed.IsRectEmpty() && Paintable(w))
            g_shell->Present(ToLayerWindow(w), ShellRect{changed.left, changed.top, changed.right,
                                                         changed.bottom});
    }
}

void SettleWindows() {
    PresentAllWindows();
    if (g_watch.settled) g_watch.settled();
}

BOOL PeekMessage(MSG* msg) {
    while (!g_queue.empty()) {
        *msg = g_queue.front();
        g_queue.pop_front();
        // Messages whose window was unregistered have a null hwnd and are skipped; a quit has no
        // window either but must get through.
        if (msg->hwnd != nullptr || msg->message == WM_QUIT) return TRUE;
    }
    if (g_quitPosted) {
        // The quit is reported once; a later call goes on to look for paints.
        g_quitPosted = false;
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0};
        return TRUE;
    }
    for (CWnd* w : g_windows) {
        // Paints are made on demand, not queued, so several changes to a window lead to one
        // WM_PAINT. The window is offered again on later calls for as long as NeedsPaint holds.
        if (Paintable(w) && w->ClientSurface().NeedsPaint()) {
            *msg = MSG{w, WM_PAINT, 0, 0};
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetMessage(MSG* msg) {
    while (!PeekMessage(msg)) {
        // The screen and what assistive technology was told are brought up
        // to date before the wait, however the changes came about.
        SettleWindows();
        // A wait that returns true only means it is worth looking again; the loop goes back to
        // PeekMessage, which may still find nothing.
        if (g_shell == nullptr || !g_shell->WaitForInput()) {
            // Nothing can ever arrive: end the loop as a quit would.
            *msg = MSG{nullptr, WM_QUIT, 0, 0};
            return FALSE;
        }
    }
    return msg->message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG* msg) {
    LRESULT result = 0;
    // Unregistering clears the window in queued messages, but not in one already taken out, so the
    // window is checked again before it is used.
    if (msg->hwnd != nullptr && IsLiveWindow(msg->hwnd))
        result = msg->hwnd->WindowProc(msg->message, msg->wParam, msg->lParam);
    return result;
}

BOOL PumpReadyMessages(int* exitCode) {
    MSG msg;
    while (PeekMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            if (exitCode) *exitCode = static_cast<int>(msg.wParam);
            // Leaves without settling the windows, and anything still queued stays there.
            return FALSE;
        }
        DispatchMessage(&msg);
    }
    SettleWindows();
    return TRUE;
}

int GetSystemMetrics(int index) {
    // With no shell bound, the screen size reads as 0, as does any index not handled below.
    if (g_shell == nullptr) return 0;
    const ShellSize screen = g_shell->ScreenSize();
    if (index == SM_CXSCREEN) return screen.width;
    if (index == SM_CYSCREEN) return screen.height;
    return 0;
}
