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
        CWnd* owner;
        std::string text;
        std::string caption;
        UINT type;
    };

    explicit HeadlessShell(CSize screen = CSize(1024, 768)) : screen_(screen) {}

    CSize ScreenSize() const override { return screen_; }
    void SetScreenSize(CSize screen) { screen_ = screen; }

    CSize CreateWindow(CWnd* wnd, const WindowDesc& desc) override;
    void ShowWindow(CWnd* wnd, int nCmdShow) override;
    void DestroyWindow(CWnd* wnd) override;
    void Present(CWnd*, const CRect&) override { ++presents_; }
    bool WaitForInput() override { return false; }
    int MessageBox(CWnd* owner, const char* text, const char* caption, UINT type) override;

    // Runs while a box is open (before it is answered), to try input then.
    void SetWhileBoxOpen(std::function<void()> hook) { whileBoxOpen_ = std::move(hook); }

    // Input as the system would queue it.
    static void LeftClick(CWnd* wnd, int x, int y);
    static void RightClick(CWnd* wnd, int x, int y);
    static void Command(CWnd* wnd, UINT id);
    static void Close(CWnd* wnd);
    // Part of the client area was uncovered.
    static void Expose(CWnd* wnd, const CRect& rect);

    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    // What happened to native windows, in order: "create", "show N", "destroy".
    const std::vector<std::string>& Log() const { return log_; }
    int Presents() const { return presents_; }

private:
    CSize screen_;
    std::vector<BoxRecord> boxes_;
    std::vector<std::string> log_;
    std::function<void()> whileBoxOpen_;
    int presents_ = 0;
    int boxDepth_ = 0;
};
