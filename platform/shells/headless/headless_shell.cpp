// The headless shell.
#include "platform/shells/headless/headless_shell.h"

#include <algorithm>

#include "platform/shell_kit/window_metrics.h"

// Stands in for a desktop by recording: window calls, message boxes and access changes are
// appended to lists the caller reads back, and nothing is drawn. Input goes the other way, from
// the static functions straight into the layer's entry points. They do not run the layer's pump;
// HeadlessProgram does so after each.
ShellSize HeadlessShell::CreateNative(LayerWindow* window, const ShellWindowDesc& desc) {
    log_.push_back("create");
    windows_.push_back(window);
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

void HeadlessShell::DestroyNative(LayerWindow* window) {
    log_.push_back("destroy");
    // The remaining windows keep their order, so the front one is still the oldest.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void HeadlessShell::RunMessageBox(LayerWindow* owner, const char* text, const char* caption) {
    boxes_.push_back({owner, text, caption});
    // The box is recorded first, so the hook finds it in Boxes(). A box opened from within the
    // hook is recorded too but, with boxDepth_ at 1, returns at once instead of running the hook
    // again.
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

void HeadlessShell::AccessChanged(LayerWindow* window, const ShellAccessChange& change) {
    // Copies each array by its count, so the record stays readable after the caller's arrays are
    // gone.
    accessChanges_.push_back(
        {window, std::vector<int>(change.previous, change.previous + change.count),
         std::vector<int>(change.restructured, change.restructured + change.restructuredCount),
         std::vector<size_t>(change.changed, change.changed + change.changedCount), change.pressed,
         std::vector<std::string>(change.announcements,
                                  change.announcements + change.announcementCount)});
}
