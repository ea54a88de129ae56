// The desktop shell on FLTK 1.3 under X11: one top-level FLTK window per
// frame, with its menu bar, the client pixels on screen, mouse buttons and
// menu commands handed to the layer, and modal message boxes.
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

    ShellSize ScreenSize() override;
    ShellSize CreateNative(LayerWindow* window, const ShellWindowSpec& spec) override;
    void ShowNative(LayerWindow* window, ShellShow show) override;
    void DestroyNative(LayerWindow* window) override;
    void Present(LayerWindow* window, ShellRect changed) override;
    bool WaitForInput() override;
    void RunMessageBox(LayerWindow* owner, const char* text, const char* caption) override;

private:
    FrameWindow* Find(LayerWindow* window) const;

    // Done before anything is drawn: drawing may want fonts.
    FontConfigWarmUp fonts_;
    std::map<LayerWindow*, std::unique_ptr<FrameWindow>> frames_;
};
