// The dpi calls, with their fall-backs on systems that lack them.
#include "platform/shells/win32/win32_dpi.h"

#include <algorithm>

#include "platform/shell_kit/window_scale.h"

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

namespace {

ShellSize OuterSize(ShellSize client, DWORD style, DWORD exStyle, BOOL menu, UINT dpi) {
    static const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, client.width, client.height};
    // Without the call the frame has its size at the system's dpi.
    const BOOL done = adjust != nullptr ? adjust(&outer, style, menu, exStyle, dpi)
                                        : AdjustWindowRectEx(&outer, style, menu, exStyle);
    return done ? SizeOf(outer) : client;
}

ShellSize Less(ShellSize a, ShellSize b) {
    return {std::max(0, a.width - b.width), std::max(0, a.height - b.height)};
}

constexpr DWORD kMainStyle = WS_OVERLAPPEDWINDOW;

}  // namespace

ShellSize OuterSizeAround(HWND hwnd, ShellSize client, UINT dpi) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    return OuterSize(client, style, exStyle, GetMenu(hwnd) != nullptr, dpi);
}

ShellSize ClientWithin(HWND hwnd, ShellSize outer) {
    return Less(outer, OuterSizeAround(hwnd, ShellSize{}, USER_DEFAULT_SCREEN_DPI));
}

// The frame grows with the dpi, not with the scale: at a very high dpi it
// alone can leave no room for the game at 2x.
int FittingScale(HWND hwnd, ShellSize client, UINT dpi, ShellSize workArea) {
    return WholeScale(dpi, workArea, client, OuterSizeAround(hwnd, ShellSize{}, dpi));
}

int FittingScaleOfMainWindow(ShellSize outer, UINT dpi, ShellSize workArea) {
    const ShellSize client = Less(outer, OuterSize({}, kMainStyle, 0, TRUE, USER_DEFAULT_SCREEN_DPI));
    return WholeScale(dpi, workArea, client, OuterSize({}, kMainStyle, 0, TRUE, dpi));
}

int ScreenScale() {
    // The primary monitor's corner is the screen's origin.
    return FittingScaleOfMainWindow(kSmallestDesktop, SystemDpi(), SizeOf(WorkAreaNear(RECT{0, 0, 1, 1})));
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
