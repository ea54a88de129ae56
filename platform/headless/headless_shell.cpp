// The headless shell.
#include "platform/headless/headless_shell.h"

#include "platform/window_metrics.h"

// Replaces native windows with records: creating, showing and destroying append to log_ in call
// order, and message boxes go to boxes_. The static input methods hold no state and pass straight
// to the layer's entry points.
ShellSize HeadlessShell::CreateNative(LayerWindow*, const ShellWindowDesc& desc) {
    log_.push_back("create");
    return ClassicClientSize(desc.outer, desc.menu != nullptr);
}

void HeadlessShell::ShowNative(LayerWindow*, ShellShow show) {
    switch (show) {
        case ShellShow::Hide:
            log_.push_back("hide");
            break;
        case ShellShow::Normal:
            log_.push_back("show normal");
            break;
        case ShellShow::Minimized:
            log_.push_back("show minimized");
            break;
        case ShellShow::Maximized:
            log_.push_back("show maximized");
            break;
    }
}

void HeadlessShell::DestroyNative(LayerWindow*) { log_.push_back("destroy"); }

void HeadlessShell::RunMessageBox(LayerWindow* owner, const char* text, const char* caption) {
    // Recorded before the hook runs, so the hook already finds this box in the list.
    boxes_.push_back({owner, text, caption});
    // A box opened from inside the hook is recorded but does not run the hook again, which would
    // recurse without end. A hook that opens one box leaves two records after a single run.
    if (whileBoxOpen_ && boxDepth_ == 0) {
        ++boxDepth_;
        whileBoxOpen_();
        --boxDepth_;
    }
}

void HeadlessShell::LeftClick(LayerWindow* window, int x, int y) {
    LayerMouseDown(window, ShellButton::Left, x, y);
    LayerMouseUp(window, ShellButton::Left, x, y);
}

void HeadlessShell::RightClick(LayerWindow* window, int x, int y) {
    LayerMouseDown(window, ShellButton::Right, x, y);
    LayerMouseUp(window, ShellButton::Right, x, y);
}

void HeadlessShell::Command(LayerWindow* window, unsigned id) { LayerMenuCommand(window, id); }

void HeadlessShell::Close(LayerWindow* window) { LayerCloseRequest(window); }

void HeadlessShell::Expose(LayerWindow* window, ShellRect rect) { LayerPaintNeeded(window, rect); }
