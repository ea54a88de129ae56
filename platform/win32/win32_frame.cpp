// The Windows shell's frame windows: the window class, creation with the
// executable's menu and icon, and the window procedure.
#include "platform/win32/win32_frame.h"

#include <windowsx.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Frames that are minimised now: a WM_SIZE that is not a minimise then
// means they were restored.
std::set<HWND>& Minimized() {
    static std::set<HWND> minimized;
    return minimized;
}

LayerWindow* LayerOf(HWND hwnd) { return reinterpret_cast<LayerWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

void Paint(HWND hwnd, LayerWindow* window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) return;
    const RECT& r = ps.rcPaint;
    if (r.right > r.left && r.bottom > r.top) {
        LayerPaintNow(window, {r.left, r.top, r.right, r.bottom});
        CopyClientPixels(window, dc, r);
    }
    EndPaint(hwnd, &ps);
}

void Resized(HWND hwnd, LayerWindow* window, WPARAM kind, LPARAM size) {
    if (kind == SIZE_MINIMIZED) {
        if (Minimized().insert(hwnd).second) LayerMinimized(window);
        return;
    }
    LayerClientResized(window, LOWORD(size), HIWORD(size));
    if (Minimized().erase(hwnd) != 0) LayerRestored(window);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LayerWindow* window = LayerOf(hwnd);
    if (window == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_PAINT: Paint(hwnd, window); return 0;
        // The layer's paint erases with the class brush in its own pixels.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: LayerMouseDown(window, ShellButton::Left, x, y); return 0;
        case WM_LBUTTONUP: LayerMouseUp(window, ShellButton::Left, x, y); return 0;
        case WM_RBUTTONDOWN: LayerMouseDown(window, ShellButton::Right, x, y); return 0;
        case WM_RBUTTONUP: LayerMouseUp(window, ShellButton::Right, x, y); return 0;
        case WM_SIZE: Resized(hwnd, window, wParam, lParam); return 0;
        // The layer decides whether and how the frame closes.
        case WM_CLOSE: LayerCloseRequest(window); return 0;
        case WM_COMMAND:
            // Menu commands only: no controls, no accelerators.
            if (HIWORD(wParam) == 0 && lParam == 0) LayerMenuCommand(window, LOWORD(wParam));
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

HINSTANCE Program() { return GetModuleHandleA(nullptr); }

// The class of frames with this cursor and icon, registered on first use.
const char* FrameClass(const ShellWindowDesc& desc) {
    static std::set<std::string> registered;
    std::string name = std::string("LumarowFrame") + (desc.arrowCursor ? ".arrow" : "") + "." +
                       (desc.iconName ? desc.iconName : "");
    auto [at, fresh] = registered.insert(name);
    if (fresh) {
        WNDCLASSA wc{};  // no class styles: no double clicks, no redraw on resizing
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = Program();
        wc.hIcon = desc.iconName ? LoadIconA(Program(), desc.iconName) : nullptr;
        wc.hCursor = desc.arrowCursor ? LoadCursorA(nullptr, IDC_ARROW) : nullptr;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = at->c_str();
        if (RegisterClassA(&wc) == 0) {
            registered.erase(at);
            return nullptr;
        }
    }
    return at->c_str();
}

// The menu spelled out, for a program without the named menu resource.
HMENU BuildMenu(const ShellMenu& menu) {
    HMENU bar = CreateMenu();
    for (size_t p = 0; bar && p < menu.popupCount; ++p) {
        const ShellMenuPopup& popup = menu.popups[p];
        HMENU drop = CreatePopupMenu();
        for (size_t i = 0; drop && i < popup.itemCount; ++i) {
            const ShellMenuItem& item = popup.items[i];
            if (item.label) AppendMenuA(drop, MF_STRING, item.command, item.label);
            else AppendMenuA(drop, MF_SEPARATOR, 0, nullptr);
        }
        if (drop) AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(drop), popup.label);
    }
    return bar;
}

HMENU FrameMenu(const ShellWindowDesc& desc) {
    HMENU menu = desc.menuName ? LoadMenuA(Program(), desc.menuName) : nullptr;
    if (menu == nullptr && desc.menu != nullptr) menu = BuildMenu(*desc.menu);
    return menu;
}

DWORD FrameStyle(const ShellWindowDesc& desc) {
    DWORD style = WS_OVERLAPPED;
    if (desc.caption) style |= WS_CAPTION | WS_SYSMENU;
    if (desc.sizingBorder) style |= WS_THICKFRAME;
    if (desc.minimizeBox) style |= WS_MINIMIZEBOX;
    if (desc.maximizeBox) style |= WS_MAXIMIZEBOX;
    return style;
}

}  // namespace

HWND CreateFrame(LayerWindow* window, const ShellWindowDesc& desc) {
    const char* cls = FrameClass(desc);
    if (cls == nullptr) return nullptr;
    HMENU menu = FrameMenu(desc);
    const ShellRect& r = desc.outer;
    HWND hwnd = CreateWindowExA(desc.clientEdge ? WS_EX_CLIENTEDGE : 0, cls, desc.title, FrameStyle(desc), r.left,
                                r.top, r.right - r.left, r.bottom - r.top, nullptr, menu, Program(), nullptr);
    if (hwnd == nullptr) {
        if (menu) DestroyMenu(menu);
        return nullptr;
    }
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    return hwnd;
}

void DestroyFrame(HWND hwnd) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    Minimized().erase(hwnd);
    DestroyWindow(hwnd);
}

void CopyClientPixels(LayerWindow* window, HDC dc, const RECT& rect) {
    const ShellPixels p = LayerClientPixels(window);
    const LONG left = std::max<LONG>(rect.left, 0), top = std::max<LONG>(rect.top, 0);
    const LONG right = std::min<LONG>(rect.right, p.width), bottom = std::min<LONG>(rect.bottom, p.height);
    if (p.pixels == nullptr || right <= left || bottom <= top) return;
    // The rows from `top` down as a top-down bitmap whose rows are `stride`
    // pixels long; only the rectangle's columns are copied.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.stride;
    info.bmiHeader.biHeight = -(bottom - top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const uint32_t* rows = p.pixels + static_cast<size_t>(top) * p.stride;
    SetDIBitsToDevice(dc, left, top, right - left, bottom - top, left, 0, 0, bottom - top, rows, &info,
                      DIB_RGB_COLORS);
}
