// The frame's native window, its menu bar and its client view.
#include "platform/fltk/fltk_frame.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/fltk/fltk_menu.h"
#include "platform/fltk/fltk_pixels.h"
#include "platform/messages.h"
#include "platform/shell.h"

ClientView::ClientView(CWnd* wnd, int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), wnd_(wnd) {
    box(FL_NO_BOX);
}

ClientView::~ClientView() { Fl::remove_timeout(PresentLater, this); }

int ClientView::handle(int event) {
    if (event != FL_PUSH && event != FL_RELEASE) return Fl_Widget::handle(event);
    const int button = Fl::event_button();
    if (button != FL_LEFT_MOUSE && button != FL_RIGHT_MOUSE) return event == FL_PUSH ? 1 : 0;
    const bool left = button == FL_LEFT_MOUSE;
    const LPARAM where = MAKELPARAM(Fl::event_x() - x(), Fl::event_y() - y());
    if (event == FL_PUSH)
        PostShellMessage(wnd_, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                         left ? MK_LBUTTON : MK_RBUTTON, where);
    else
        PostShellMessage(wnd_, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, where);
    return 1;
}

void ClientView::draw() {
    int bx = 0, by = 0, bw = 0, bh = 0;
    fl_clip_box(x(), y(), w(), h(), bx, by, bw, bh);
    if (bw <= 0 || bh <= 0) return;
    const CRect box(bx - x(), by - y(), bx - x() + bw, by - y() + bh);
    if (damage() & (FL_DAMAGE_EXPOSE | FL_DAMAGE_ALL)) RepaintFromLayer(box);
    CopyToScreen(box);
}

void ClientView::RepaintFromLayer(const CRect& box) {
    // Drawn on screen, so no longer minimised, whatever the layer last heard.
    if (wnd_->ShowState() == SW_SHOWMINIMIZED) wnd_->ShowWindow(SW_RESTORE);
    painting_ = true;
    changedWhilePainting_ = CRect();
    wnd_->InvalidateRect(&box);
    wnd_->UpdateWindow();
    painting_ = false;
    // What the paint changed outside the box being drawn needs a flush of its own.
    if (!box.ContainsRect(changedWhilePainting_)) {
        presentLater_ = presentLater_ | changedWhilePainting_;
        Fl::add_timeout(0.0, PresentLater, this);
    }
}

void ClientView::CopyToScreen(const CRect& box) {
    const Surface& pixels = wnd_->ClientSurface().Pixels();
    const CRect shown = box & pixels.Bounds();
    if (!shown.ContainsRect(box)) {
        fl_color(FL_WHITE);
        fl_rectf(x() + box.left, y() + box.top, box.Width(), box.Height());
    }
    DrawClientPixels(pixels, shown, x() + shown.left, y() + shown.top);
}

void ClientView::resize(int x, int y, int w, int h) {
    const bool sized = w != this->w() || h != this->h();
    Fl_Widget::resize(x, y, w, h);
    // New parts become invalid; their paint comes through the queue.
    if (sized) wnd_->ClientSurface().Resize(w, h);
}

bool ClientView::Present(const CRect& rect) {
    if (painting_) {
        // Inside draw(): the box being drawn is copied right after the paint.
        changedWhilePainting_ = changedWhilePainting_ | rect;
        return false;
    }
    damage(FL_DAMAGE_USER1, x() + rect.left, y() + rect.top, rect.Width(), rect.Height());
    return true;
}

void ClientView::PresentLater(void* data) {
    auto* view = static_cast<ClientView*>(data);
    const CRect rect = view->presentLater_;
    view->presentLater_ = CRect();
    view->Present(rect);
}

FrameWindow::FrameWindow(CWnd* wnd, const WindowDesc& desc, const MenuResource* menu, int x,
                         int y, CSize client)
    : Fl_Window(x, y, client.cx, client.cy + (menu ? kMenuBarHeight : 0), nullptr), wnd_(wnd) {
    copy_label(desc.title.c_str());
    const int menuHeight = menu ? kMenuBarHeight : 0;
    if (menu != nullptr) {
        menuItems_ = BuildMenuItems(*menu, OnMenuItem);
        menuBar_ = new Fl_Menu_Bar(0, 0, client.cx, menuHeight);
        menuBar_->menu(menuItems_.data());
    }
    client_ = new ClientView(wnd, 0, menuHeight, client.cx, client.cy);
    end();
    // Growing the window grows the client; the menu bar only widens.
    resizable(client_);
    callback(OnClose);
    if (desc.icon != nullptr) {
        icon_ = std::make_unique<FltkIcon>(*desc.icon);
        // Every size goes to the window manager (_NET_WM_ICON).
        std::vector<const Fl_RGB_Image*> sizes = icon_->Images();
        if (!sizes.empty()) icons(sizes.data(), static_cast<int>(sizes.size()));
    }
}

FrameWindow::~FrameWindow() {
    Fl::remove_timeout(SetArrowCursor, this);
    hide();
}

void FrameWindow::flush() {
    Fl_Window::flush();
    if (!cursorPending_) return;
    cursorPending_ = false;
    Fl::add_timeout(0.0, SetArrowCursor, this);
}

void FrameWindow::SetArrowCursor(void* window) {
    static_cast<FrameWindow*>(window)->cursor(FL_CURSOR_ARROW);
}

void FrameWindow::OnClose(Fl_Widget* window, void*) {
    // Escape is no close command here; the close box is, and the layer
    // decides what closing means.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    PostShellMessage(static_cast<FrameWindow*>(window)->wnd_, WM_CLOSE, 0, 0);
}

void FrameWindow::OnMenuItem(Fl_Widget* menuBar, void* userData) {
    auto* frame = static_cast<FrameWindow*>(menuBar->window());
    PostShellMessage(frame->wnd_, WM_COMMAND, CommandIdFromUserData(userData), 0);
}
