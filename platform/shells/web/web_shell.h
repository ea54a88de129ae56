// The web shell: the game in a browser page, compiled to WebAssembly. The
// page (site/page.js) owns the canvas, the menu bar, the message boxes and
// the event loop; this side translates between it and the layer.
//
// The browser owns the loop, so the program runs by LayerStart, then
// LayerPumpReady after each input the page delivers, and LayerFinish once
// the program has quit. A message box blocks the game's handler as on the
// desktop: the call suspends the WebAssembly stack (ASYNCIFY, see
// CMakeLists.txt) until the page's dialog closes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/shell.h"

class WebShell : public Shell {
public:
    ShellSize ScreenSize() override;
    ShellSize CreateNative(LayerWindow* window, const ShellWindowDesc& desc) override;
    void ShowNative(LayerWindow* window, ShellShow show) override;
    void DestroyNative(LayerWindow* window) override;
    void Present(LayerWindow* window, ShellRect changed) override;
    bool WaitForInput() override;
    void RunMessageBox(LayerWindow* owner, const char* text, const char* caption) override;
    void AccessChanged(LayerWindow* window, const ShellAccessChange& change) override;

    // Hands the window's description to the page whole (the page builds its
    // layer for assistive technology from it). Nothing is described before
    // the page first asks, after its first frame.
    void SendAccessTree();

    // The one window the page shows, or null before it is made and after
    // it is gone.
    LayerWindow* Window() const { return window_; }

    // Hands the page the pixels presented since the last flush, as one
    // rectangle: called once the program has handled an input (and before
    // a message box), so that what one input draws reaches the canvas once.
    void Flush();

    // Start-up has ended: from now on nothing yields to the page's loop.
    void Started() { starting_ = false; }

private:
    // Hands the page every node of `tree` (begin, node...), each with its
    // index in the description before (`previous`; null: every node new).
    static void SendNodes(const ShellAccessTree& tree, const int* previous);

    // During start-up, lets the page's loop run before the program goes on
    // (its main thread then has no task as long as the whole start-up).
    void YieldWhileStarting();

    LayerWindow* window_ = nullptr;
    bool starting_ = true;
    // What was presented and not yet flushed (empty: nothing).
    ShellRect unflushed_{};
    // The changed pixels as the canvas takes them, kept between presents.
    std::vector<uint32_t> rgba_;
};
