// The FLTK shell.
#include "platform/fltk/fltk_shell.h"

#include <FL/Fl.H>

#include "platform/fltk/fltk_frame.h"
#include "platform/fltk/fltk_message_box.h"
#include "platform/window_metrics.h"
#include "platform/resources.h"

FltkShell::FltkShell() = default;

FltkShell::~FltkShell() {
    // Windows that outlive the shell must not reach it any more.
    if (CurrentShell() == this) SetCurrentShell(nullptr);
}

FrameWindow* FltkShell::Find(CWnd* wnd) const {
    auto it = frames_.find(wnd);
    return it == frames_.end() ? nullptr : it->second.get();
}

CSize FltkShell::ScreenSize() const {
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_xywh(x, y, w, h, 0);
    return CSize(w, h);
}

CSize FltkShell::CreateWindow(CWnd* wnd, const WindowDesc& desc) {
    const MenuResource* menu =
        desc.menuName.empty() ? nullptr : FindMenuResource(desc.menuName.c_str());
    const CSize client = ClassicClientSize(desc.outer, menu != nullptr);
    auto frame = std::make_unique<FrameWindow>(wnd, desc, menu, desc.outer.left + kContentLeft,
                                               desc.outer.top + kContentTop, client);
    frames_[wnd] = std::move(frame);
    return client;
}

void FltkShell::ShowWindow(CWnd* wnd, int nCmdShow) {
    FrameWindow* frame = Find(wnd);
    if (frame == nullptr) return;
    switch (nCmdShow) {
        case SW_HIDE:
            frame->hide();
            return;
        case SW_SHOWMINIMIZED:
            // Made iconic from the start when it was never shown.
            frame->iconize();
            break;
        case SW_SHOWMAXIMIZED: {
            int x = 0, y = 0, w = 0, h = 0;
            Fl::screen_work_area(x, y, w, h, 0);
            frame->resize(x, y, w, h);
            frame->show();
            break;
        }
        default:
            // Showing a window already on screen would only raise it.
            if (!frame->shown() || !frame->visible()) frame->show();
            break;
    }
}

void FltkShell::DestroyWindow(CWnd* wnd) {
    auto it = frames_.find(wnd);
    if (it == frames_.end()) return;
    it->second->hide();
    frames_.erase(it);
}

void FltkShell::Present(CWnd* wnd, const CRect& rect) {
    FrameWindow* frame = Find(wnd);
    if (frame == nullptr || !frame->shown()) return;
    // Marked only: the loop draws every change before it waits for input, so
    // a handler's drawing reaches the screen once, as its last state.
    frame->Client()->Present(rect);
}

bool FltkShell::WaitForInput() {
    if (Fl::first_window() == nullptr) return false;
    fonts_.Wait();
    Fl::wait();
    return true;
}

int FltkShell::MessageBox(CWnd* owner, const char* text, const char* caption, UINT) {
    fonts_.Wait();
    RunMessageBox(Find(owner), text ? text : "", caption ? caption : "");
    return IDOK;
}
