// The calls a shell makes into the layer: input turned into window
// messages, paints, and the system's changes to a window's size and state.
#include "platform/boundary/access.h"
#include "platform/window/messages.h"
#include "platform/window/window_registry.h"
#include "platform/window/native_window_desc.h"
#include "platform/window/wnd.h"

namespace {

// The window that input is for, or null when it is gone or a modal box of
// its own is open.
CWnd* InputTarget(LayerWindow* window) {
    CWnd* wnd = FromLayerWindow(window);
    return wnd != nullptr && !wnd->HasModalBox() ? wnd : nullptr;
}

CRect ToRect(ShellRect r) { return CRect(r.left, r.top, r.right, r.bottom); }

}  // namespace

void LayerMouseDown(LayerWindow* window, ShellButton button, int x, int y) {
    if (CWnd* wnd = InputTarget(window)) {
        const bool left = button == ShellButton::Left;
        NoteAccessMouseDown(wnd, left, CPoint(x, y));
        PostShellMessage(wnd, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                         left ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(x, y));
    }
}

void LayerMouseUp(LayerWindow* window, ShellButton button, int x, int y) {
    if (CWnd* wnd = InputTarget(window))
        PostShellMessage(wnd, button == ShellButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP, 0,
                         MAKELPARAM(x, y));
}

void LayerMenuCommand(LayerWindow* window, unsigned command) {
    if (CWnd* wnd = InputTarget(window)) PostShellMessage(wnd, WM_COMMAND, command, 0);
}

void LayerCloseRequest(LayerWindow* window) {
    if (CWnd* wnd = InputTarget(window)) PostShellMessage(wnd, WM_CLOSE, 0, 0);
}

void LayerPaintNeeded(LayerWindow* window, ShellRect rect) {
    if (CWnd* wnd = FromLayerWindow(window)) {
        const CRect r = ToRect(rect);
        wnd->InvalidateRect(&r);
    }
}

void LayerPaintNow(LayerWindow* window, ShellRect rect) {
    CWnd* wnd = FromLayerWindow(window);
    if (wnd == nullptr) return;
    // On show, so no longer minimised, whatever the layer last heard.
    wnd->SystemRestored();
    const CRect r = ToRect(rect);
    wnd->InvalidateRect(&r);
    WindowSurface& client = wnd->ClientSurface();
    if (client.NeedsPaint()) wnd->SendMessage(WM_PAINT);
    // The shell copies rect itself on return; whatever else changed is
    // presented with the next changes.
    const CRect changed = client.TakeUnpresented();
    if (!r.ContainsRect(changed)) client.Damaged(changed);
}

void LayerClientResized(LayerWindow* window, int width, int height) {
    if (CWnd* wnd = FromLayerWindow(window)) wnd->ClientSurface().Resize(width, height);
}

void LayerMinimized(LayerWindow* window) {
    if (CWnd* wnd = FromLayerWindow(window)) wnd->SystemMinimized();
}

void LayerRestored(LayerWindow* window) {
    if (CWnd* wnd = FromLayerWindow(window)) wnd->SystemRestored();
}

ShellPixels LayerClientPixels(LayerWindow* window) {
    CWnd* wnd = FromLayerWindow(window);
    if (wnd == nullptr) return ShellPixels{};
    const WindowSurface& client = wnd->ClientSurface();
    const Surface& s = client.Pixels();
    const CRect area = client.Bounds();
    if (s.Empty() || area.IsRectEmpty()) return ShellPixels{};
    // The client area only: pixels kept beyond it are the layer's affair.
    return ShellPixels{s.Row(0), area.Width(), area.Height(), s.Stride()};
}

void LayerWindowIcons(LayerWindow* window,
                      void (*take)(void* context, const ShellImage* images, size_t count),
                      void* context) {
    CWnd* wnd = FromLayerWindow(window);
    if (wnd != nullptr && wnd->NativeDesc() != nullptr) wnd->NativeDesc()->AllIcons(take, context);
}
