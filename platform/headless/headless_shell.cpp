// The headless shell.
#include "platform/headless/headless_shell.h"

#include <string>

#include "platform/messages.h"
#include "platform/window_metrics.h"

namespace {
// Boxes open right now. The owner of a modal box takes no input meanwhile:
// clicks, menu commands and the close box never reach it.
int g_boxesOpen = 0;
}  // namespace

CSize HeadlessShell::CreateWindow(CWnd*, const WindowDesc& desc) {
    log_.push_back("create");
    return ClassicClientSize(desc.outer, !desc.menuName.empty());
}

void HeadlessShell::ShowWindow(CWnd*, int nCmdShow) {
    log_.push_back("show " + std::to_string(nCmdShow));
}

void HeadlessShell::DestroyWindow(CWnd*) { log_.push_back("destroy"); }

int HeadlessShell::MessageBox(CWnd* owner, const char* text, const char* caption, UINT type) {
    boxes_.push_back({owner, text, caption, type});
    // The box is modal: input that arrives meanwhile never reaches the owner.
    if (whileBoxOpen_ && boxDepth_ == 0) {
        ++boxDepth_;
        ++g_boxesOpen;
        whileBoxOpen_();
        --g_boxesOpen;
        --boxDepth_;
    }
    return 1;  // OK
}

void HeadlessShell::LeftClick(CWnd* wnd, int x, int y) {
    if (g_boxesOpen > 0) return;
    PostShellMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostShellMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void HeadlessShell::RightClick(CWnd* wnd, int x, int y) {
    if (g_boxesOpen > 0) return;
    PostShellMessage(wnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    PostShellMessage(wnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

void HeadlessShell::Command(CWnd* wnd, UINT id) {
    if (g_boxesOpen == 0) PostShellMessage(wnd, WM_COMMAND, id, 0);
}

void HeadlessShell::Close(CWnd* wnd) {
    if (g_boxesOpen == 0) PostShellMessage(wnd, WM_CLOSE, 0, 0);
}

void HeadlessShell::Expose(CWnd* wnd, const CRect& rect) { wnd->InvalidateRect(&rect); }
