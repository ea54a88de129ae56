// The native window of a frame under FLTK: a top-level window holding the
// menu bar and, below it, the client view that shows the layer's client
// pixels and turns mouse buttons into window messages.
#pragma once

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "platform/fltk/fltk_icon.h"
#include "platform/resources.h"
#include "platform/wnd.h"

class ClientView : public Fl_Widget {
public:
    ClientView(CWnd* wnd, int x, int y, int w, int h);
    ~ClientView() override;

    int handle(int event) override;
    // Exposed parts are first repainted by the layer (a paint message
    // delivered at once), then the client pixels are copied to the screen.
    void draw() override;
    void resize(int x, int y, int w, int h) override;

    // Client pixels in rect changed: marks them for the next flush. False
    // while the view is being drawn, which copies them itself (no flush then).
    bool Present(const CRect& rect);

private:
    void RepaintFromLayer(const CRect& box);
    void CopyToScreen(const CRect& box);
    static void PresentLater(void* view);

    CWnd* wnd_;
    bool painting_ = false;
    CRect changedWhilePainting_;
    CRect presentLater_;
};

class FrameWindow : public Fl_Window {
public:
    // Height of the menu bar above the client view.
    static constexpr int kMenuBarHeight = 25;

    // A hidden window whose content (menu bar when menu is not null, then
    // the client view of the given size) starts at (x, y) on the screen.
    FrameWindow(CWnd* wnd, const WindowDesc& desc, const MenuResource* menu, int x, int y,
                CSize client);
    ~FrameWindow() override;

    CWnd* Wnd() const { return wnd_; }
    ClientView* Client() const { return client_; }

    // Draws what is damaged; after the first frame, gives the window the
    // arrow cursor (loading the cursor theme takes longer than the frame).
    void flush() override;

private:
    static void OnClose(Fl_Widget* window, void*);
    static void SetArrowCursor(void* window);
    static void OnMenuItem(Fl_Widget* menuBar, void* userData);

    CWnd* wnd_;
    std::vector<Fl_Menu_Item> menuItems_;
    Fl_Menu_Bar* menuBar_ = nullptr;
    ClientView* client_ = nullptr;
    std::unique_ptr<FltkIcon> icon_;
    bool cursorPending_ = true;
};
