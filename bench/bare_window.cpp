// A bare FLTK window the size of the game's, with the same menu bar and a
// client area of one flat colour (the game's background): what
// bench/startup.sh holds the game's start-up time and memory against.
// Given a 24-bit BMP of the client's size, the client shows that picture
// instead (drawn by the toolkit from memory), under another title: the
// toolkit's floor for a window whose first frame is a picture.
// File > Exit or the close box ends it.
//
// Usage: bare_window [PICTURE.bmp]
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bmp24.h"

namespace {

constexpr int kClientW = 548;
constexpr int kClientH = 370;
constexpr int kMenuH = 25;

void OnExit(Fl_Widget* widget, void*) { widget->window()->hide(); }

// The client-sized 24-bit BMP at path as RGB rows from the top; empty when
// it is not one.
std::vector<unsigned char> LoadPicture(const char* path) {
    bench::Bmp24 bmp;
    std::string error;
    if (!bench::ReadBmp24(path, &bmp, &error) || bmp.width != kClientW || bmp.height != kClientH) return {};
    std::vector<unsigned char> rgb;
    rgb.reserve(bmp.pixels.size() * 3);
    for (const uint32_t p : bmp.pixels)
        for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<unsigned char>(p >> shift));
    return rgb;
}

class Picture : public Fl_Widget {
public:
    Picture(int x, int y, std::vector<unsigned char> rgb) : Fl_Widget(x, y, kClientW, kClientH), rgb_(std::move(rgb)) {}
    void draw() override { fl_draw_image(rgb_.data(), x(), y(), w(), h(), 3); }

private:
    std::vector<unsigned char> rgb_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<unsigned char> picture;
    if (argc > 1 && (picture = LoadPicture(argv[1])).empty()) {
        std::fprintf(stderr, "bare_window: %s is not a %dx%d 24-bit BMP\n", argv[1], kClientW, kClientH);
        return 1;
    }
    // Exact colours, as the game asks for.
    Fl::visual(FL_RGB);
    Fl_Window window(kClientW, kClientH + kMenuH, picture.empty() ? "Bare FLTK window" : "Bare FLTK picture window");
    Fl_Menu_Bar menu(0, 0, kClientW, kMenuH);
    menu.add("&File/&Start");
    menu.add("&File/&Exit", 0, OnExit);
    menu.add("&Help/&Help", 0, nullptr, nullptr, FL_MENU_DIVIDER);
    menu.add("&Help/&About");
    if (picture.empty()) {
        auto* client = new Fl_Box(0, kMenuH, kClientW, kClientH);
        client->box(FL_FLAT_BOX);
        client->color(fl_rgb_color(195, 181, 127));
    } else {
        new Picture(0, kMenuH, std::move(picture));
    }
    window.end();
    window.show();
    return Fl::run();
}
