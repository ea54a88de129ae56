// The native window of a frame under FLTK: a top-level window holding the
// menu bar and, below it, the client view that shows the layer's client
// pixels and hands mouse buttons to the layer. At scale k the client view
// shows every client pixel as a k x k block and the menu bar grows with
// it; the layer only ever hears of client pixels.
#pragma once

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <cstdint>
#include <vector>

#include "platform/shell.h"

class ClientView : public Fl_Widget {
public:
    // At (x, y) in the window, w x h client pixels, each scale x scale.
    ClientView(LayerWindow* window, int x, int y, int w, int h, int scale);

    int handle(int event) override;
    // Exposed parts are first repainted by the layer, then the client
    // pixels are copied to the screen.
    void draw() override;
    void resize(int x, int y, int w, int h) override;

    // Client pixels in rect changed: marks them for the next flush.
    void Present(const ShellRect& rect);
    // The screen pixels across a client pixel.
    int Scale() const { return scale_; }

private:
    void CopyToScreen(const ShellRect& box);
    // A screen offset from the view's corner in client pixels; the client
    // pixels that cover a rectangle of the window.
    int ToClient(int screen) const;
    ShellRect ToClient(int x, int y, int w, int h) const;

    LayerWindow* window_;
    int scale_;
};

class FrameWindow : public Fl_Window {
public:
    // Height of the menu bar above the client view, at scale 1.
    static constexpr int kMenuBarHeight = 25;

    // A hidden window whose content (the menu bar when the description has one,
    // then the client view of the given size in client pixels) starts at
    // (x, y) on the screen; everything scale times as large.
    FrameWindow(LayerWindow* window, const ShellWindowDesc& desc, int x, int y, ShellSize client,
                int scale);
    ~FrameWindow() override;

    ClientView* Client() const { return client_; }
    // The menu bar; null for a frame without one.
    const Fl_Menu_Bar* MenuBar() const { return menuBar_; }

    // Draws what is damaged; after the first frame, gives the window the
    // arrow cursor and its icons and starts the accessibility bridge
    // (loading the cursor theme, sending the larger icons and registering
    // on the accessibility bus take longer than the frame).
    void flush() override;
    // Tells the layer when the window manager minimises or restores it.
    int handle(int event) override;

private:
    static void OnClose(Fl_Widget* window, void*);
    static void SetArrowCursor(void* window);
    static void SetIcons(void* window);
    static void TakeIcons(void* window, const ShellImage* images, size_t count);
    static void OnMenuItem(Fl_Widget* menuBar, void* userData);

    LayerWindow* window_;
    std::vector<Fl_Menu_Item> menuItems_;
    Fl_Menu_Bar* menuBar_ = nullptr;
    ClientView* client_ = nullptr;
    bool iconsPending_ = false;
    bool cursorPending_ = false;
};
