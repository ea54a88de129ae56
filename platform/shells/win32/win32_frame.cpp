// The Windows shell's frame windows: the window class, and creation with
// the executable's menu and icon at the scale of the window's monitor.
#include "platform/shells/win32/win32_frame.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/shells/win32/win32_dpi.h"
#include "platform/shells/win32/win32_frame_proc.h"
#include "platform/shells/win32/win32_msaa_events.h"
#include "platform/shells/win32/win32_msaa_server.h"
#include "platform/shells/win32/win32_pixels.h"
#include "platform/shell_kit/window_scale.h"

namespace {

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

// Where a window `length` pixels long that would start at `start` starts
// when it is moved, as little as it takes, into [low, high).
int MovedWithin(int start, int length, LONG low, LONG high) {
    return std::max<int>(low, std::min<int>(start, high - length));
}

// A new frame, made at the layer's outer rectangle, sized for its
// monitor's dpi: the client it would have at 96 dpi, enlarged by the
// scale, in the frame the system draws at the window's dpi, centred where
// the layer centred it and kept on the work area. The layer's places are
// in the screen's scale, which can be smaller than the window's (on a
// 1600 x 900 screen at 144 dpi the screen is 1x and the game's window 2x:
// its centre taken at 2x put it against the screen's far corner). At 96
// dpi and scale 1 it stays as the layer made it.
void FitToDpi(HWND hwnd, FrameState& frame, const RECT& outer) {
    const UINT dpi = WindowDpi(hwnd);
    const RECT work = WorkAreaNear(outer);
    const ShellSize client = ClientWithin(hwnd, frame.unscaled);
    frame.scale = FittingScale(hwnd, client, dpi, SizeOf(work));
    if (dpi == USER_DEFAULT_SCREEN_DPI && frame.scale == 1) return;
    const int k = frame.scale;
    const int screen = ScreenScale();
    const auto place = [&](ShellSize size) {
        const int left = (outer.left + outer.right) * screen / 2 - size.width / 2;
        const int top = (outer.top + outer.bottom) * screen / 2 - size.height / 2;
        SetWindowPos(hwnd, nullptr, MovedWithin(left, size.width, work.left, work.right),
                     MovedWithin(top, size.height, work.top, work.bottom), size.width, size.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const ShellSize size = OuterSizeAround(hwnd, {client.width * k, client.height * k}, dpi);
    place(size);
    // The system keeps a frame wide enough for its caption's buttons, which
    // at a very high dpi are wider than the game: a frame that it made
    // larger is placed again at the size it got.
    RECT got{};
    if (!GetWindowRect(hwnd, &got)) return;
    const ShellSize real = SizeOf(got);
    if (real.width != size.width || real.height != size.height) place(real);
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
    auto* frame = new FrameState;
    frame->window = window;
    frame->unscaled = {r.right - r.left, r.bottom - r.top};
    FitToDpi(hwnd, *frame, RECT{r.left, r.top, r.right, r.bottom});
    RECT client{};
    GetClientRect(hwnd, &client);
    frame->client = ClientSizeShown(SizeOf(client), frame->scale);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
    return hwnd;
}

void DestroyFrame(HWND hwnd) {
    FrameState* frame = FrameOf(hwnd);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (frame != nullptr) EndMsaaFrame(frame->msaa);
    delete frame;
    DestroyWindow(hwnd);
}

ShellSize FrameClientSize(HWND hwnd) {
    const FrameState* frame = FrameOf(hwnd);
    return frame ? frame->client : ShellSize{};
}

void AnnounceFrameAccessChange(HWND hwnd, const ShellAccessChange& change) {
    if (FrameState* frame = FrameOf(hwnd)) RaiseMsaaEvents(frame->msaa, change);
}

void PresentFrame(HWND hwnd, const ShellRect& changed) {
    const FrameState* frame = FrameOf(hwnd);
    if (frame == nullptr) return;
    HDC dc = GetDC(hwnd);
    if (dc == nullptr) return;
    DrawClientPixels(dc, LayerClientPixels(frame->window), changed, frame->scale);
    ReleaseDC(hwnd, dc);
}
