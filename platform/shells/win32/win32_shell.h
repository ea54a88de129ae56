// The Windows shell: one native top-level window per frame of the layer,
// with the executable's own menu and icon, the client pixels put on screen
// with SetDIBitsToDevice, mouse buttons, menu commands and close requests
// handed to the layer, the system's own modal message boxes, and the
// window's description for screen readers (win32_msaa_server.h).
//
// The program is aware of each monitor's dpi (its manifest), so Windows
// stretches nothing: on a dense monitor the shell alone scales, by a whole
// number k from the window's dpi (window_scale.h). The client area is k
// times the layer's, every client pixel a k x k block, in the frame the
// system draws at that dpi; mouse positions and paint rectangles are
// divided by k, and the screen's size is given in the layer's pixels.
// Windows sizes the menu bar and the message boxes for the dpi itself.
// When the window moves to a monitor of another dpi, k follows.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <string>

#include "platform/shell.h"

class Win32Shell : public Shell {
public:
    Win32Shell() = default;
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    ShellSize ScreenSize() override;
    ShellSize CreateNative(LayerWindow* window, const ShellWindowDesc& desc) override;
    void ShowNative(LayerWindow* window, ShellShow show) override;
    void DestroyNative(LayerWindow* window) override;
    void Present(LayerWindow* window, ShellRect changed) override;
    bool WaitForInput() override;
    void RunMessageBox(LayerWindow* owner, const char* text, const char* caption) override;
    void AccessChanged(LayerWindow* window, const ShellAccessChange& change) override;

    // Why the system made no window for a frame the layer asked for (the
    // first such refusal), or empty when it made every one.
    const std::string& WindowRefusal() const { return refusal_; }

private:
    HWND Find(LayerWindow* window) const;

    std::map<LayerWindow*, HWND> windows_;
    std::string refusal_;
};

// The start-up show command the process was given, as the layer knows it.
// SW_SHOWDEFAULT means what the program's starter asked for, if anything.
ShellShow StartUpShow(int nCmdShow);
