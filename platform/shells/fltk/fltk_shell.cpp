// The FLTK shell.
#include "platform/shells/fltk/fltk_shell.h"

#include <FL/Fl.H>

#include "platform/shells/fltk/fltk_access.h"
#include "platform/shells/fltk/fltk_display.h"
#include "platform/shells/fltk/fltk_frame.h"
#include "platform/shells/fltk/fltk_message_box.h"
#include "platform/shells/fltk/fltk_scale.h"
#include "platform/shell_kit/window_metrics.h"
#include "platform/shell_kit/window_scale.h"

FltkShell::FltkShell() = default;
FltkShell::~FltkShell() = default;

FrameWindow* FltkShell::Find(LayerWindow* window) const {
    auto it = frames_.find(window);
    return it == frames_.end() ? nullptr : it->second.get();
}

int FltkShell::Scale(ShellSize fit) {
    if (scale_ == 0) {
        int x = 0, y = 0, w = 0, h = 0;
        Fl::screen_work_area(x, y, w, h, 0);
        scale_ = WholeScale(DesktopDpi(), ShellSize{w, h}, fit);
    }
    return scale_;
}

ShellSize FltkShell::ScreenSize() {
    // Asked before any window exists: a window laid out for the smallest
    // desktop then finds room.
    const int k = Scale(kSmallestDesktop);
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_xywh(x, y, w, h, 0);
    return ShellSize{w / k, h / k};
}

ShellSize FltkShell::CreateNative(LayerWindow* window, const ShellWindowDesc& desc) {
    const int k = Scale(ShellSize{desc.outer.right - desc.outer.left, desc.outer.bottom - desc.outer.top});
    const ShellSize client = ClassicClientSize(desc.outer, desc.menu != nullptr);
    auto& frame = frames_[window];
    frame = std::make_unique<FrameWindow>(window, desc, (desc.outer.left + kContentLeft) * k,
                                          (desc.outer.top + kContentTop) * k, client, k);
    AddAccessFrame(window, frame.get(), desc.programName, desc.menu);
    return client;
}

void FltkShell::ShowNative(LayerWindow* window, ShellShow show) {
    FrameWindow* frame = Find(window);
    if (frame == nullptr) return;
    switch (show) {
        case ShellShow::Hide:
            frame->hide();
            return;
        case ShellShow::Minimized:
            // Made iconic from the start when it was never shown.
            frame->iconize();
            break;
        case ShellShow::Maximized: {
            int x = 0, y = 0, w = 0, h = 0;
            Fl::screen_work_area(x, y, w, h, 0);
            frame->resize(x, y, w, h);
            frame->show();
            break;
        }
        case ShellShow::Normal:
            // Showing a window already on screen would only raise it.
            if (!frame->shown() || !frame->visible()) frame->show();
            break;
    }
    // The window maps now, as a bare toolkit window's does, rather than
    // after the set-up and the fonts that its first frame waits for.
    FlushFltkDisplay();
}

void FltkShell::DestroyNative(LayerWindow* window) {
    auto it = frames_.find(window);
    if (it == frames_.end()) return;
    RemoveAccessFrame(window);
    it->second->hide();
    frames_.erase(it);
}

void FltkShell::Present(LayerWindow* window, ShellRect changed) {
    FrameWindow* frame = Find(window);
    // Marked only: FLTK draws every change before it waits for input, so a
    // handler's drawing reaches the screen once, as its last state.
    if (frame != nullptr && frame->shown()) frame->Client()->Present(changed);
}

bool FltkShell::WaitForInput() {
    if (Fl::first_window() == nullptr) return false;
    ServeFltkAccess();
    Fl::wait();
    return true;
}

void FltkShell::AccessChanged(LayerWindow* window, const ShellAccessChange& change) {
    AccessFrameChanged(window, change);
}

void FltkShell::RunMessageBox(LayerWindow* owner, const char* text, const char* caption) {
    RunFltkMessageBox(Find(owner), text, caption, scale_ > 0 ? scale_ : 1);
}
