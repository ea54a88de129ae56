// The frame windows' messages, turned into calls into the layer in the
// layer's pixels.
#include "platform/shells/win32/win32_frame_proc.h"

#include <windowsx.h>

#include "platform/shells/win32/win32_msaa_events.h"
#include "platform/shells/win32/win32_msaa_server.h"
#include "platform/shells/win32/win32_dpi.h"
#include "platform/shells/win32/win32_pixels.h"
#include "platform/shell_kit/window_scale.h"

FrameState* FrameOf(HWND hwnd) {
    return reinterpret_cast<FrameState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

namespace {

// Posted to itself by a frame that has just got the keyboard.
constexpr UINT kFocusToldMessage = WM_APP + 1;

void Paint(HWND hwnd, const FrameState& frame) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) return;
    const RECT& r = ps.rcPaint;
    if (r.right > r.left && r.bottom > r.top) {
        const ShellRect part = ClientPixelsCovering({r.left, r.top, r.right, r.bottom}, frame.scale);
        LayerPaintNow(frame.window, part);
        DrawClientPixels(dc, LayerClientPixels(frame.window), part, frame.scale);
    }
    EndPaint(hwnd, &ps);
}

// The client area is now width x height screen pixels.
void ClientResized(FrameState& frame, int width, int height) {
    frame.client = ClientSizeShown(ShellSize{width, height}, frame.scale);
    LayerClientResized(frame.window, frame.client.width, frame.client.height);
}

void Resized(FrameState& frame, WPARAM kind, LPARAM size) {
    if (kind == SIZE_MINIMIZED) {
        if (!frame.minimized) LayerMinimized(frame.window);
        frame.minimized = true;
        return;
    }
    ClientResized(frame, LOWORD(size), HIWORD(size));
    if (frame.minimized) LayerRestored(frame.window);
    frame.minimized = false;
}

// The window moved to a monitor of another dpi, or its monitor's dpi
// changed: the same client in the layer's pixels, enlarged for the new dpi,
// at the place the system suggests. A maximised window keeps filling its
// monitor, which then holds more or fewer of the layer's pixels.
void DpiChanged(HWND hwnd, FrameState& frame, UINT dpi, const RECT& suggested) {
    const ShellSize work = SizeOf(WorkAreaNear(suggested));
    frame.scale = FittingScale(hwnd, ClientWithin(hwnd, frame.unscaled), dpi, work);
    if (IsZoomed(hwnd)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        ClientResized(frame, client.right, client.bottom);
    } else {
        const int k = frame.scale;
        const ShellSize outer = OuterSizeAround(hwnd, {frame.client.width * k, frame.client.height * k}, dpi);
        SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, outer.width, outer.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Every block is drawn again at its new size.
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FrameState* frame = FrameOf(hwnd);
    if (frame == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
    LayerWindow* window = frame->window;
    // The layer's pixel under the pointer.
    const int x = FloorDiv(GET_X_LPARAM(lParam), frame->scale);
    const int y = FloorDiv(GET_Y_LPARAM(lParam), frame->scale);
    switch (message) {
        case WM_PAINT: Paint(hwnd, *frame); return 0;
        // The layer's paint erases with the class brush in its own pixels.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: LayerMouseDown(window, ShellButton::Left, x, y); return 0;
        case WM_LBUTTONUP: LayerMouseUp(window, ShellButton::Left, x, y); return 0;
        case WM_RBUTTONDOWN: LayerMouseDown(window, ShellButton::Right, x, y); return 0;
        case WM_RBUTTONUP: LayerMouseUp(window, ShellButton::Right, x, y); return 0;
        case WM_SIZE: Resized(*frame, wParam, lParam); return 0;
        case WM_DPICHANGED:
            DpiChanged(hwnd, *frame, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_GETOBJECT: return AnswerGetObject(hwnd, window, frame->msaa, wParam, lParam);
        // The system tells of the client area's focus as SetFocus runs; the
        // focused node's is told after it, so that it is the last word.
        case WM_SETFOCUS:
            if (frame->msaa != nullptr) PostMessageA(hwnd, kFocusToldMessage, 0, 0);
            return DefWindowProcA(hwnd, message, wParam, lParam);
        case kFocusToldMessage: RaiseMsaaFocus(frame->msaa); return 0;
        // The layer decides whether and how the frame closes.
        case WM_CLOSE: LayerCloseRequest(window); return 0;
        case WM_COMMAND:
            // Menu commands only: no controls, no accelerators.
            if (HIWORD(wParam) == 0 && lParam == 0) LayerMenuCommand(window, LOWORD(wParam));
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

