// The frame's native window, its menu bar and its client view.
#include "platform/fltk/fltk_frame.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/fltk/fltk_menu.h"
#include "platform/fltk/fltk_pixels.h"

// Links one native window to the layer in both directions. Mouse, menu, close, minimise and
// restore events go from FLTK to the layer, while changed pixels come back through Present, which
// only marks damage, and reach the screen when draw copies them. ClientView works in client
// coordinates, with its own top-left corner as the origin, and FrameWindow places it below the
// menu bar.
ClientView::ClientView(LayerWindow* window, int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), window_(window) {
    box(FL_NO_BOX);
}

int ClientView::handle(int event) {
    if (event != FL_PUSH && event != FL_RELEASE) return Fl_Widget::handle(event);
    const int button = Fl::event_button();
    // Other buttons never reach the layer, but their press is still claimed here.
    if (button != FL_LEFT_MOUSE && button != FL_RIGHT_MOUSE) return event == FL_PUSH ? 1 : 0;
    const ShellButton which = button == FL_LEFT_MOUSE ? ShellButton::Left : ShellButton::Right;
    // FLTK reports positions relative to the window, so under a menu bar 25 high a click at window
    // y 40 is client y 15.
    const int cx = Fl::event_x() - x(), cy = Fl::event_y() - y();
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
    // Right and bottom are exclusive: with the view at y 25, a clip from y 35 of height 10 becomes
    // 10 to 20.
    const ShellRect box{bx - x(), by - y(), bx - x() + bw, by - y() + bh};
    // Damage from Present alone skips this step, since it announces pixels that have already
    // changed.
    if (damage() & (FL_DAMAGE_EXPOSE | FL_DAMAGE_ALL)) LayerPaintNow(window_, box);
    CopyToScreen(box);
}

void ClientView::CopyToScreen(const ShellRect& box) {
    const ShellPixels pixels = LayerClientPixels(window_);
    const ShellRect shown{box.left, box.top, std::min(box.right, pixels.width),
                          std::min(box.bottom, pixels.height)};
    // The view can be larger than the layer's pixels. With pixels 300 wide and a box reaching 320,
    // the last 20 columns stay white.
    if (shown.right < box.right || shown.bottom < box.bottom) {
        fl_color(FL_WHITE);
        fl_rectf(x() + box.left, y() + box.top, box.right - box.left, box.bottom - box.top);
    }
    DrawClientPixels(pixels, shown, x() + shown.left, y() + shown.top);
}

void ClientView::resize(int x, int y, int w, int h) {
    // Compared before the base class call, which overwrites the old size.
    const bool sized = w != this->w() || h != this->h();
    Fl_Widget::resize(x, y, w, h);
    // New parts become invalid; their paint comes through the layer's loop.
    if (sized) LayerClientResized(window_, w, h);
}

void ClientView::Present(const ShellRect& rect) {
    damage(FL_DAMAGE_USER1, x() + rect.left, y() + rect.top, rect.right - rect.left,
           rect.bottom - rect.top);
}

FrameWindow::FrameWindow(LayerWindow* window, const ShellWindowSpec& spec, int x, int y,
                         ShellSize client)
    : Fl_Window(x, y, client.width, client.height + (spec.menu ? kMenuBarHeight : 0), nullptr),
      window_(window),
      cursorPending_(spec.arrowCursor) {
    copy_label(spec.title);
    xclass(spec.programName);
    const int menuHeight = spec.menu ? kMenuBarHeight : 0;
    if (spec.menu != nullptr) {
        menuItems_ = BuildMenuItems(*spec.menu, OnMenuItem);
        menuBar_ = new Fl_Menu_Bar(0, 0, client.width, menuHeight);
        // The menu bar keeps a pointer to this array, so menuItems_ must not be resized or freed
        // while the bar is in use.
        menuBar_->menu(menuItems_.data());
    }
    client_ = new ClientView(window, 0, menuHeight, client.width, client.height);
    end();
    // Growing the window grows the client; the menu bar only widens.
    resizable(client_);
    callback(OnClose);
    if (spec.iconCount > 0) {
        icon_ = std::make_unique<FltkIcon>(spec.icons[spec.iconCount - 1]);
        if (icon_->Image() != nullptr) icon(icon_->Image());
    }
}

FrameWindow::~FrameWindow() {
    // A timeout still waiting holds this pointer and would otherwise fire on a destroyed window.
    Fl::remove_timeout(SetArrowCursor, this);
    hide();
}

void FrameWindow::flush() {
    Fl_Window::flush();
    if (!cursorPending_) return;
    // Cleared first, so later flushes do not queue the cursor again.
    cursorPending_ = false;
    Fl::add_timeout(0.0, SetArrowCursor, this);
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
    // The callback receives the menu bar, whose enclosing window is the frame that created it.
    auto* frame = static_cast<FrameWindow*>(menuBar->window());
    LayerMenuCommand(frame->window_, CommandIdFromUserData(userData));
}
