// The dpi calls, with their fall-backs on systems that lack them.
#include "platform/win32/win32_dpi.h"

namespace {

// A function of user32 by name; null where this Windows has none. The
// system's DLLs stay loaded for the program's life.
template <typename Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

UINT SystemDpi() {
    static const auto forSystem = User32Function<DpiForSystem>("GetDpiForSystem");
    if (forSystem != nullptr) return forSystem();
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return USER_DEFAULT_SCREEN_DPI;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT WindowDpi(HWND hwnd) {
    static const auto forWindow = User32Function<DpiForWindow>("GetDpiForWindow");
    const UINT dpi = forWindow != nullptr ? forWindow(hwnd) : 0;
    return dpi != 0 ? dpi : SystemDpi();
}

ShellSize OuterSizeAround(HWND hwnd, ShellSize client, UINT dpi) {
    static const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    const BOOL menu = GetMenu(hwnd) != nullptr;
    RECT outer{0, 0, client.width, client.height};
    // Without the call the frame has its size at the system's dpi.
    const BOOL done = adjust != nullptr ? adjust(&outer, style, menu, exStyle, dpi)
                                        : AdjustWindowRectEx(&outer, style, menu, exStyle);
    return done ? SizeOf(outer) : client;
}

RECT WorkAreaNear(const RECT& rect) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &info)) return info.rcWork;
    RECT work{};
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return work;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ShellSize SizeOf(const RECT& rect) { return ShellSize{rect.right - rect.left, rect.bottom - rect.top}; }
