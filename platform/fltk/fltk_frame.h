// The native window of a frame under FLTK: a top-level window holding the
// menu bar and, below it, the client view that shows the layer's client
// pixels and hands mouse buttons to the layer.
#pragma once

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "platform/fltk/fltk_icon.h"
#include "platform/shell.h"

class ClientView : public Fl_Widget {
public:
    ClientView(LayerWindow* window, int x, int y, int w, int h);

    int handle(int event) override;
    // Exposed parts are first repainted by the layer, then the client
    // pixels are copied to the screen.
    void draw() override;
    void resize(int x, int y, int w, int h) override;

    // Client pixels in rect changed: marks them for the next flush.
    void Present(const ShellRect& rect);

private:
    void CopyToScreen(const ShellRect& box);

    LayerWindow* window_;
};

class FrameWindow : public Fl_Window {
public:
    // Height of the menu bar above the client view.
    static constexpr int kMenuBarHeight = 25;

    // A hidden window whose content (the menu bar when the spec has one,
    // then the client view of the given size) starts at (x, y) on the screen.
    FrameWindow(LayerWindow* window, const ShellWindowSpec& spec, int x, int y, ShellSize client);
    ~FrameWindow() override;

    ClientView* Client() const { return client_; }

    // Draws what is damaged; after the first frame, gives the window the
    // arrow cursor (loading the cursor theme takes longer than the frame).
    void flush() override;
    // Tells the layer when the window manager minimises or restores it.
    int handle(int event) override;

private:
    static void OnClose(Fl_Widget* window, void*);
    static void SetArrowCursor(void* window);
    static void OnMenuItem(Fl_Widget* menuBar, void* userData);

    LayerWindow* window_;
    std::vector<Fl_Menu_Item> menuItems_;
    Fl_Menu_Bar* menuBar_ = nullptr;
    ClientView* client_ = nullptr;
    std::unique_ptr<FltkIcon> icon_;
    bool cursorPending_ = false;
};
