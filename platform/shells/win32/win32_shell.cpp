// The Windows shell's side of the boundary: what the layer asks of it.
#include "platform/shells/win32/win32_shell.h"

#include <algorithm>
#include <cstring>

#include "platform/shells/win32/win32_msaa_runtime.h"
#include "platform/shells/win32/win32_dpi.h"
#include "platform/shells/win32/win32_frame.h"
#include "platform/shell_kit/window_scale.h"

Win32Shell::~Win32Shell() {
    for (auto& [window, hwnd] : windows_) DestroyFrame(hwnd);
    EndMsaaRuntime();
}

HWND Win32Shell::Find(LayerWindow* window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second;
}

ShellSize Win32Shell::ScreenSize() {
    const int k = ScreenScale();
    return {GetSystemMetrics(SM_CXSCREEN) / k, GetSystemMetrics(SM_CYSCREEN) / k};
}

namespace {

// The system's own words for error `code`, on one line.
std::string SystemMessage(DWORD code) {
    char text[256] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                   text, sizeof text, nullptr);
    std::string line(text, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) line = code == 0 ? "the system gave no reason" : "system error " + std::to_string(code);
    return line;
}

}  // namespace

ShellSize Win32Shell::CreateNative(LayerWindow* window, const ShellWindowDesc& desc) {
    SetLastError(0);
    HWND hwnd = CreateFrame(window, desc);
    if (hwnd == nullptr) {
        if (refusal_.empty()) refusal_ = SystemMessage(GetLastError());
        return {};
    }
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
    // Wakes for a message sent from another thread too (another program's
    // WM_CLOSE): GetMessage would handle it inside and go on waiting, and
    // what it gave the layer would wait for the next input. Input that a
    // loop of the system's own (a message box's) has seen counts as well.
    if (MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_FAILED)
        return false;
    // Every message that is ready; sent ones are handled inside PeekMessage.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

namespace {

// Where a window `length` pixels long that would start at `start` starts
// when it is brought into [low, high): moved as little as it takes, or, if
// longer than that, with its middle on the middle.
int Within(int start, int length, LONG low, LONG high) {
    if (length > high - low) return static_cast<int>(low + (high - low - length) / 2);
    return std::max<int>(low, std::min<int>(start, high - length));
}

HHOOK g_boxHook = nullptr;

// The system lays its message box out at the monitor's dpi and centres it
// on its owner: at a very high dpi it can be larger than the screen, its
// OK button (at the middle of its bottom) off the screen. The box is moved
// onto the work area as it is first shown, or, if it is too large, with
// its bottom and the middle of its width there.
LRESULT CALLBACK PlaceMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = g_boxHook;
    char cls[16] = {};
    HWND box = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && GetClassNameA(box, cls, sizeof cls) > 0 && std::strcmp(cls, "#32770") == 0) {
        UnhookWindowsHookEx(hook);
        g_boxHook = nullptr;
        RECT r{};
        if (GetWindowRect(box, &r)) {
            const RECT work = WorkAreaNear(r);
            const ShellSize size = SizeOf(r);
            const int left = Within(r.left, size.width, work.left, work.right);
            // Too tall: its bottom, with the button, on the work area.
            const int top = size.height > work.bottom - work.top
                                ? static_cast<int>(work.bottom) - size.height
                                : Within(r.top, size.height, work.top, work.bottom);
            if (left != r.left || top != r.top)
                SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void Win32Shell::RunMessageBox(LayerWindow* owner, const char* text, const char* caption) {
    // The system's box disables its owner while it is open and runs its own
    // loop, in which the owner's paints still reach the layer.
    g_boxHook = SetWindowsHookExA(WH_CBT, PlaceMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxA(owner ? Find(owner) : nullptr, text, caption, MB_OK);
    if (g_boxHook != nullptr) UnhookWindowsHookEx(g_boxHook);
    g_boxHook = nullptr;
}

void Win32Shell::AccessChanged(LayerWindow* window, const ShellAccessChange& change) {
    HWND hwnd = Find(window);
    if (hwnd != nullptr) AnnounceFrameAccessChange(hwnd, change);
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
