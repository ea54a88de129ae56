// The Windows shell: one native top-level window per frame of the layer,
// with the executable's own menu and icon, the client pixels put on screen
// with SetDIBitsToDevice, mouse buttons, menu commands and close requests
// handed to the layer, and the system's own modal message boxes.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>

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

private:
    HWND Find(LayerWindow* window) const;

    std::map<LayerWindow*, HWND> windows_;
};

// The start-up show command the process was given, as the layer knows it.
// SW_SHOWDEFAULT means what the program's starter asked for, if anything.
ShellShow StartUpShow(int nCmdShow);
