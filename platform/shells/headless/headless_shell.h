// A shell without a display, for tests, tools and benchmarks: a screen of
// a size the caller sets, windows that are only their client pixels,
// input injected by the caller, and message boxes recorded and answered OK.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"

class HeadlessShell : public Shell {
public:
    struct BoxRecord {
        LayerWindow* owner;
        std::string text;
        std::string caption;
    };
    // A ShellAccessChange, copied.
    struct AccessRecord {
        LayerWindow* window;
        std::vector<int> previous;
        std::vector<int> restructured;
        std::vector<size_t> changed;
        int pressed;
        std::vector<std::string> announcements;
    };

    explicit HeadlessShell(ShellSize screen = ShellSize{1024, 768}) : screen_(screen) {}

    ShellSize ScreenSize() override { return screen_; }
    void SetScreenSize(ShellSize screen) { screen_ = screen; }

    ShellSize CreateNative(LayerWindow* window, const ShellWindowDesc& desc) override;
    void ShowNative(LayerWindow* window, ShellShow show) override;
    void DestroyNative(LayerWindow* window) override;
    void Present(LayerWindow*, ShellRect) override { ++presents_; }
    bool WaitForInput() override { return false; }
    void RunMessageBox(LayerWindow* owner, const char* text, const char* caption) override;
    void AccessChanged(LayerWindow* window, const ShellAccessChange& change) override;

    // Runs while a box is open (before it is answered), to try input then.
    void SetWhileBoxOpen(std::function<void()> hook) { whileBoxOpen_ = std::move(hook); }

    // Input as the system would deliver it.
    static void LeftClick(LayerWindow* window, int x, int y);
    static void RightClick(LayerWindow* window, int x, int y);
    static void Command(LayerWindow* window, unsigned id);
    static void Close(LayerWindow* window);
    // Part of the client area was uncovered.
    static void Expose(LayerWindow* window, ShellRect rect);

    // The windows made and not yet destroyed, oldest first.
    const std::vector<LayerWindow*>& Windows() const { return windows_; }
    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    // What the layer said of descriptions that changed, in order.
    const std::vector<AccessRecord>& AccessChanges() const { return accessChanges_; }
    // What happened to native windows, in order: "create", "show normal",
    // "show minimized", "show maximized", "hide", "destroy".
    const std::vector<std::string>& Log() const { return log_; }
    int Presents() const { return presents_; }

private:
    ShellSize screen_;
    std::vector<LayerWindow*> windows_;
    std::vector<BoxRecord> boxes_;
    std::vector<AccessRecord> accessChanges_;
    std::vector<std::string> log_;
    std::function<void()> whileBoxOpen_;
    int presents_ = 0;
    int boxDepth_ = 0;
};
