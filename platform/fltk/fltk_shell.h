// The desktop shell on FLTK 1.3 under X11: one top-level FLTK window per
// frame, with its menu bar, the client pixels on screen, mouse buttons
// and menu commands posted to the layer's queue, and modal message boxes.
#pragma once

#include <map>
#include <memory>

#include "platform/fltk/fltk_fonts.h"
#include "platform/shell.h"

class FrameWindow;

class FltkShell : public Shell {
public:
    // Where a frame's content (menu bar and client) stands relative to the
    // top-left corner of its outer rectangle: the classic sizing border plus
    // client edge at the left, the classic caption plus border at the top.
    // The window manager's own caption then takes the classic caption's place.
    static constexpr int kContentLeft = 6;
    static constexpr int kContentTop = 23;

    FltkShell();
    ~FltkShell() override;
    FltkShell(const FltkShell&) = delete;
    FltkShell& operator=(const FltkShell&) = delete;

    CSize ScreenSize() const override;
    CSize CreateWindow(CWnd* wnd, const WindowDesc& desc) override;
    void ShowWindow(CWnd* wnd, int nCmdShow) override;
    void DestroyWindow(CWnd* wnd) override;
    void Present(CWnd* wnd, const CRect& rect) override;
    bool WaitForInput() override;
    int MessageBox(CWnd* owner, const char* text, const char* caption, UINT type) override;

private:
    FrameWindow* Find(CWnd* wnd) const;

    // Done before anything is drawn: drawing may want fonts.
    FontConfigWarmUp fonts_;
    std::map<CWnd*, std::unique_ptr<FrameWindow>> frames_;
};
