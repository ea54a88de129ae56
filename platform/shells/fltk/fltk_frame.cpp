// The frame's native window, its menu bar and its client view.
#include "platform/shells/fltk/fltk_frame.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/shells/fltk/fltk_access.h"
#include "platform/shells/fltk/fltk_display.h"
#include "platform/shells/fltk/fltk_menu.h"
#include "platform/shells/fltk/fltk_pixels.h"
#include "platform/shell_kit/window_scale.h"

ClientView::ClientView(LayerWindow* window, int x, int y, int w, int h, int scale)
    : Fl_Widget(x, y, w * scale, h * scale), window_(window), scale_(scale) {
    box(FL_NO_BOX);
}

int ClientView::ToClient(int screen) const { return FloorDiv(screen, scale_); }

ShellRect ClientView::ToClient(int x, int y, int w, int h) const {
    return ClientPixelsCovering(
        ShellRect{x - this->x(), y - this->y(), x + w - this->x(), y + h - this->y()}, scale_);
}

int ClientView::handle(int event) {
    if (event != FL_PUSH && event != FL_RELEASE) return Fl_Widget::handle(event);
    const int button = Fl::event_button();
    if (button != FL_LEFT_MOUSE && button != FL_RIGHT_MOUSE) return event == FL_PUSH ? 1 : 0;
    const ShellButton which = button == FL_LEFT_MOUSE ? ShellButton::Left : ShellButton::Right;
    const int cx = ToClient(Fl::event_x() - x()), cy = ToClient(Fl::event_y() - y());
    if (event == FL_PUSH)
        LayerMouseDown(window_, which, cx, cy);
    else
        LayerMouseUp(window_, which, cx, cy);
    return 1;
}

void ClientView::draw() {
    int bx = 0, by = 0, bw = 0, bh = 0;
    fl_clip_box(x(), y(), w(), h(), bx, by, bw, bh);
    if (bw <= 0 || bh <= 0) return;
    const ShellRect box = ToClient(bx, by, bw, bh);
    if (damage() & (FL_DAMAGE_EXPOSE | FL_DAMAGE_ALL)) LayerPaintNow(window_, box);
    CopyToScreen(box);
}

void ClientView::CopyToScreen(const ShellRect& box) {
    const ShellPixels pixels = LayerClientPixels(window_);
    const ShellRect shown{box.left, box.top, std::min(box.right, pixels.width),
                          std::min(box.bottom, pixels.height)};
    const int k = scale_;
    if (shown.right < box.right || shown.bottom < box.bottom) {
        fl_color(FL_WHITE);
        fl_rectf(x() + box.left * k, y() + box.top * k, (box.right - box.left) * k,
                 (box.bottom - box.top) * k);
    }
    DrawClientPixels(pixels, shown, k, x() + shown.left * k, y() + shown.top * k);
}

void ClientView::resize(int x, int y, int w, int h) {
    const bool sized = w != this->w() || h != this->h();
    Fl_Widget::resize(x, y, w, h);
    // New parts become invalid; their paint comes through the layer's loop.
    if (sized) {
        const ShellSize client = ClientSizeShown(ShellSize{w, h}, scale_);
        LayerClientResized(window_, client.width, client.height);
    }
}

void ClientView::Present(const ShellRect& rect) {
    const int k = scale_;
    damage(FL_DAMAGE_USER1, x() + rect.left * k, y() + rect.top * k, (rect.right - rect.left) * k,
           (rect.bottom - rect.top) * k);
}

namespace {

int MenuBarHeight(const ShellWindowDesc& desc, int scale) {
    return desc.menu ? FrameWindow::kMenuBarHeight * scale : 0;
}

}  // namespace

FrameWindow::FrameWindow(LayerWindow* window, const ShellWindowDesc& desc, int x, int y,
                         ShellSize client, int scale)
    : Fl_Window(x, y, client.width * scale, client.height * scale + MenuBarHeight(desc, scale),
                nullptr),
      window_(window),
      cursorPending_(desc.arrowCursor) {
    copy_label(desc.title);
    xclass(desc.programName);
    const int menuHeight = MenuBarHeight(desc, scale);
    if (desc.menu != nullptr) {
        menuItems_ = BuildMenuItems(*desc.menu, OnMenuItem);
        menuBar_ = new Fl_Menu_Bar(0, 0, client.width * scale, menuHeight);
        // The labels, and the drop-down menus' items with them.
        menuBar_->textsize(static_cast<Fl_Fontsize>(FL_NORMAL_SIZE * scale));
        menuBar_->menu(menuItems_.data());
    }
    client_ = new ClientView(window, 0, menuHeight, client.width, client.height, scale);
    end();
    // Growing the window grows the client; the menu bar only widens.
    resizable(client_);
    // The program sets no smallest size of its own: only the window
    // manager's limits apply, as only the system's do on Windows. Left to
    // itself FLTK would keep the client at least 100 pixels each way. The
    // menu bar stays whole (a client 0 pixels high).
    size_range(1, std::max(1, menuHeight));
    callback(OnClose);
    iconsPending_ = desc.iconCount > 0;
}

FrameWindow::~FrameWindow() {
    Fl::remove_timeout(SetArrowCursor, this);
    Fl::remove_timeout(SetIcons, this);
    hide();
}

void FrameWindow::flush() {
    Fl_Window::flush();
    StartFltkAccessSoon();
    if (iconsPending_) {
        iconsPending_ = false;
        Fl::add_timeout(0.0, SetIcons, this);
    }
    if (!cursorPending_) return;
    cursorPending_ = false;
    Fl::add_timeout(0.0, SetArrowCursor, this);
}

void FrameWindow::SetIcons(void* window) {
    auto* frame = static_cast<FrameWindow*>(window);
    if (!frame->shown()) return;
    LayerWindowIcons(frame->window_, TakeIcons, frame);
}

void FrameWindow::TakeIcons(void* window, const ShellImage* images, size_t count) {
    SetWindowIcons(static_cast<FrameWindow*>(window), images, count);
}

int FrameWindow::handle(int event) {
    // Unmapped while it still exists: minimised, or hidden by the desktop.
    if (event == FL_HIDE && shown()) LayerMinimized(window_);
    if (event == FL_SHOW) LayerRestored(window_);
    return Fl_Window::handle(event);
}

void FrameWindow::SetArrowCursor(void* window) {
    static_cast<FrameWindow*>(window)->cursor(FL_CURSOR_ARROW);
}

void FrameWindow::OnClose(Fl_Widget* window, void*) {
    // Escape is no close command here; the close box is, and the layer
    // decides what closing means.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    LayerCloseRequest(static_cast<FrameWindow*>(window)->window_);
}

void FrameWindow::OnMenuItem(Fl_Widget* menuBar, void* userData) {
    auto* frame = static_cast<FrameWindow*>(menuBar->window());
    LayerMenuCommand(frame->window_, CommandIdFromUserData(userData));
}
