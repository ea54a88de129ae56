// A bare FLTK window the size of the game's, with the same menu bar and a
// client area of one flat colour (the game's background): what
// bench/startup.sh holds the game's start-up time and memory against.
// File > Exit or the close box ends it.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>

namespace {

constexpr int kClientW = 548;
constexpr int kClientH = 370;
constexpr int kMenuH = 25;

void OnExit(Fl_Widget* widget, void*) { widget->window()->hide(); }

}  // namespace

int main() {
    // Exact colours, as the game asks for.
    Fl::visual(FL_RGB);
    Fl_Window window(kClientW, kClientH + kMenuH, "Bare FLTK window");
    Fl_Menu_Bar menu(0, 0, kClientW, kMenuH);
    menu.add("&File/&Start");
    menu.add("&File/&Exit", 0, OnExit);
    menu.add("&Help/&Help", 0, nullptr, nullptr, FL_MENU_DIVIDER);
    menu.add("&Help/&About");
    Fl_Box client(0, kMenuH, kClientW, kClientH);
    client.box(FL_FLAT_BOX);
    client.color(fl_rgb_color(195, 181, 127));
    window.end();
    window.show();
    return Fl::run();
}
