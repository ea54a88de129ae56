// The Windows shell's side of the boundary: what the layer asks of it.
#include "platform/win32/win32_shell.h"

#include "platform/win32/win32_access.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_frame.h"
#include "platform/shell_kit/window_scale.h"

Win32Shell::~Win32Shell() {
    for (auto& [window, hwnd] : windows_) DestroyFrame(hwnd);
    EndAccess();
}

HWND Win32Shell::Find(LayerWindow* window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second;
}

ShellSize Win32Shell::ScreenSize() {
    // Asked before any window exists: the scale at which a window laid out
    // for the smallest desktop finds room on the primary monitor, whose
    // corner is the screen's origin.
    const int k = WholeScale(SystemDpi(), SizeOf(WorkAreaNear(RECT{0, 0, 1, 1})), kSmallestDesktop);
    return {GetSystemMetrics(SM_CXSCREEN) / k, GetSystemMetrics(SM_CYSCREEN) / k};
}

ShellSize Win32Shell::CreateNative(LayerWindow* window, const ShellWindowDesc& desc) {
    HWND hwnd = CreateFrame(window, desc);
    if (hwnd == nullptr) return {};
    windows_[window] = hwnd;
    return FrameClientSize(hwnd);
}

void Win32Shell::ShowNative(LayerWindow* window, ShellShow show) {
    HWND hwnd = Find(window);
    if (hwnd == nullptr) return;
    switch (show) {
        case ShellShow::Hide: ShowWindow(hwnd, SW_HIDE); break;
        case ShellShow::Normal: ShowWindow(hwnd, SW_SHOWNORMAL); break;
        case ShellShow::Minimized: ShowWindow(hwnd, SW_SHOWMINIMIZED); break;
        case ShellShow::Maximized: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    }
}

void Win32Shell::DestroyNative(LayerWindow* window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    DestroyFrame(it->second);
    windows_.erase(it);
}

void Win32Shell::Present(LayerWindow* window, ShellRect changed) {
    HWND hwnd = Find(window);
    if (hwnd != nullptr) PresentFrame(hwnd, changed);
}

bool Win32Shell::WaitForInput() {
    if (windows_.empty()) return false;
    MSG msg;
    // Blocks for the first message, then takes every one that is ready.
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) return false;
    do {
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    } while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    return true;
}

void Win32Shell::RunMessageBox(LayerWindow* owner, const char* text, const char* caption) {
    // The system's box disables its owner while it is open and runs its own
    // loop, in which the owner's paints still reach the layer.
    MessageBoxA(owner ? Find(owner) : nullptr, text, caption, MB_OK);
}

void Win32Shell::AccessChanged(LayerWindow* window, bool restructured, const size_t* changed, size_t count) {
    HWND hwnd = Find(window);
    if (hwnd != nullptr) AnnounceFrameAccessChange(hwnd, restructured, changed, count);
}

ShellShow StartUpShow(int nCmdShow) {
    if (nCmdShow == SW_SHOWDEFAULT) {
        STARTUPINFOA start{};
        start.cb = sizeof start;
        GetStartupInfoA(&start);
        nCmdShow = (start.dwFlags & STARTF_USESHOWWINDOW) ? start.wShowWindow : SW_SHOWNORMAL;
    }
    switch (nCmdShow) {
        case SW_HIDE: return ShellShow::Hide;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE: return ShellShow::Minimized;
        case SW_SHOWMAXIMIZED: return ShellShow::Maximized;
        default: return ShellShow::Normal;
    }
}
