// The base window: creation through the shell, showing, painting,
// message dispatch through the maps, destruction and message boxes.
#include "platform/window/wnd.h"

#include "platform/window/messages.h"
#include "platform/raster/raster.h"
#include "platform/window/winapp.h"
#include "platform/window/window_registry.h"
#include "platform/window/native_window_desc.h"

namespace {

// Ties a window object to the native window a shell makes for it and turns messages into handler
// calls. A message enters at WindowProc, which tries the message map through OnWndMsg and falls
// back to DefWindowProc. Invalidation only grows the update region in client_; UpdateWindow turns
// a waiting region into WM_PAINT, and BeginPaint takes and fills it. CreateNative sets created_
// and DestroyWindow clears it, and calls that need a live window check it first.
ShellShow ShowFromCommand(int nCmdShow) {
    switch (nCmdShow) {
        case SW_HIDE:
            return ShellShow::Hide;
        case SW_SHOWMINIMIZED:
            return ShellShow::Minimized;
        case SW_SHOWMAXIMIZED:
            return ShellShow::Maximized;
        default:
            return ShellShow::Normal;
    }
}

}  // namespace

CWnd::CWnd() = default;

// After DestroyWindow created_ is already false, so this releases the native window and the
// registry entry only for an object that dies while still created; no messages are sent here.
CWnd::~CWnd() {
    if (created_) {
        if (CurrentShell()) CurrentShell()->DestroyNative(ToLayerWindow(this));
        UnregisterWindow(this);
    }
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, AfxSig_end, {nullptr}}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

BOOL CWnd::CreateNative(LPCTSTR className, const WindowDesc& desc) {
    Shell* shell = CurrentShell();
    if (created_ || shell == nullptr) return FALSE;
    className_ = className ? className : "";
    desc_ = desc;
    created_ = true;
    RegisterWindow(this);
    const CWinApp* app = AfxGetApp();
    native_ = std::make_unique<NativeWindowDesc>(desc_, app ? app->ProgramName() : "");
    const ShellSize client = shell->CreateNative(ToLayerWindow(this), native_->ForShell());
    native_->DropIcons();
    // A first non-empty size invalidates the whole client area, so a new window starts with a
    // paint pending.
    client_.Resize(client.width, client.height);
    return TRUE;
}

COLORREF CWnd::BackgroundColor() const {
    const WindowClassInfo* info = FindWindowClass(className_.c_str());
    if (info == nullptr || info->background == nullptr) return RGB(255, 255, 255);
    return info->background->color;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!created_) return FALSE;
    const bool wasVisible = visible_;
    visible_ = nCmdShow != SW_HIDE;
    // SW_SHOW and SW_RESTORE are stored as SW_SHOWNORMAL: ShowWindow(5) leaves showState_ at 1.
    showState_ = nCmdShow == SW_SHOW || nCmdShow == SW_RESTORE ? SW_SHOWNORMAL : nCmdShow;
    if (visible_ && !wasVisible) Invalidate();
    if (CurrentShell()) CurrentShell()->ShowNative(ToLayerWindow(this), ShowFromCommand(nCmdShow));
    return wasVisible ? TRUE : FALSE;
}

void CWnd::SystemMinimized() {
    if (created_ && visible_) showState_ = SW_SHOWMINIMIZED;
}

void CWnd::SystemRestored() {
    // Only a visible, minimised window passes, so a repeated notice causes no second repaint.
    if (!created_ || !visible_ || showState_ != SW_SHOWMINIMIZED) return;
    showState_ = SW_SHOWNORMAL;
    Invalidate();
}

void CWnd::UpdateWindow() {
    // A hidden or minimised window keeps its update region, which is painted once it shows again.
    if (created_ && visible_ && showState_ != SW_SHOWMINIMIZED && client_.NeedsPaint()) {
        WindowProc(WM_PAINT, 0, 0);
        PresentAllWindows();
    }
}

BOOL CWnd::DestroyWindow() {
    if (!created_) return FALSE;
    SendMessage(WM_DESTROY);
    if (CurrentShell()) CurrentShell()->DestroyNative(ToLayerWindow(this));
    created_ = false;
    visible_ = false;
    UnregisterWindow(this);
    // Sent last, with created_ already cleared: if a handler deletes the object, the destructor
    // skips the native window, and no member is touched afterwards.
    WindowProc(WM_NCDESTROY, 0, 0);  // may delete this object
    return TRUE;
}

void CWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        PostQuitMessage(0);
        app->m_pMainWnd = nullptr;
    }
    // Comes after the main window check because an override may delete this object.
    PostNcDestroy();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!created_) return FALSE;
    PostShellMessage(this, message, wParam, lParam);
    return TRUE;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT /*type*/) {
    if (caption == nullptr) {
        CWinApp* app = AfxGetApp();
        caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    }
    SettleWindows();
    Shell* shell = CurrentShell();
    if (shell == nullptr) return IDOK;
    // Modal: the owner takes no input until the box is closed.
    ++modalBoxes_;
    shell->RunMessageBox(created_ ? ToLayerWindow(this) : nullptr, text ? text : "", caption);
    // A count rather than a flag, so with nested boxes HasModalBox stays true until the outermost
    // closes.
    --modalBoxes_;
    return IDOK;
}

void CWnd::GetClientRect(RECT* rect) const {
    *rect = client_.Bounds();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL /*erase*/) {
    client_.Invalidate(rect ? CRect(*rect) : client_.Bounds());
}

std::vector<CRect> CWnd::BeginPaint() {
    // Taking the region empties it first, so rectangles invalidated during painting wait for the
    // next paint.
    std::vector<CRect> region = client_.TakeUpdateRegion();
    const uint32_t fill = PixelFromColor(BackgroundColor());
    for (const CRect& r : region) client_.Damaged(FillSurface(client_.Pixels(), r, fill, r));
    return region;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (OnWndMsg(message, wParam, lParam)) return 0;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_COMMAND carries a command id, in the low word of wParam; other messages are looked
    // up with id 0.
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, id);
    if (entry == nullptr) return false;
    switch (entry->nSig) {
        case AfxSig_vv:
            (this->*entry->pfn.vv)();
            return true;
        case AfxSig_vwp: {
            (this->*entry->pfn.vwp)(static_cast<UINT>(wParam),
                             CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return true;
        }
        // An entry with another signature counts as unhandled, so WindowProc goes on to
        // DefWindowProc.
        default:
            return false;
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_PAINT:
            // Empties the region even without a painter; otherwise NeedsPaint would stay true and
            // each UpdateWindow would send WM_PAINT again.
            BeginPaint();
            EndPaint();
            break;
        case WM_CLOSE:
            DestroyWindow();
            break;
        case WM_NCDESTROY:
            OnNcDestroy();
            break;
        default:
            break;
    }
    return 0;
}
