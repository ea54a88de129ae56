// The desktop shell on FLTK 1.3 under X11: one top-level FLTK window per
// frame, with its menu bar, the client pixels on screen, mouse buttons and
// menu commands handed to the layer, modal message boxes, and the windows'
// content told to screen readers through ATK (fltk_access.h).
//
// On a dense screen the shell alone scales, by a whole number k from the
// desktop's Xft.dpi (window_scale.h): windows, their menu bars and the
// message boxes are k times as large, every client pixel a k x k block,
// mouse positions divided by k, and the screen's size given in the
// layer's pixels. k is fixed once, before the first window: the program
// reads the screen's size first and lays its window out in those pixels.
#pragma once

#include <map>
#include <memory>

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

    ShellSize ScreenSize() override;
    ShellSize CreateNative(LayerWindow* window, const ShellWindowDesc& desc) override;
    void ShowNative(LayerWindow* window, ShellShow show) override;
    void DestroyNative(LayerWindow* window) override;
    void Present(LayerWindow* window, ShellRect changed) override;
    bool WaitForInput() override;
    void RunMessageBox(LayerWindow* owner, const char* text, const char* caption) override;
    void AccessChanged(LayerWindow* window, const ShellAccessChange& change) override;

private:
    FrameWindow* Find(LayerWindow* window) const;
    // The scale, fixed by the first call; later calls return it as it is.
    // fit: what must find room on the work area at that scale.
    int Scale(ShellSize fit);

    std::map<LayerWindow*, std::unique_ptr<FrameWindow>> frames_;
    int scale_ = 0;
};
