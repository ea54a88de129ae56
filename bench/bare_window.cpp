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

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kClientW = 548;
constexpr int kClientH = 370;
constexpr int kMenuH = 25;

void OnExit(Fl_Widget* widget, void*) { widget->window()->hide(); }

unsigned Le32(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
           static_cast<unsigned char>(b[at + 2]) << 16 | static_cast<unsigned>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The client-sized, bottom-up, 24-bit BMP at path as RGB rows from the top;
// empty when it is not one.
std::vector<unsigned char> LoadPicture(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t stride = (kClientW * 3 + 3) & ~size_t{3};
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le32(b, 18) != kClientW || Le32(b, 22) != kClientH ||
        (Le32(b, 28) & 0xFFFF) != 24 || b.size() < Le32(b, 10) + stride * kClientH)
        return {};
    std::vector<unsigned char> rgb(size_t{3} * kClientW * kClientH);
    for (int y = 0; y < kClientH; ++y) {
        const size_t row = Le32(b, 10) + stride * (kClientH - 1 - y);
        for (int x = 0; x < kClientW; ++x)
            for (int c = 0; c < 3; ++c) rgb[(size_t{3} * (y * kClientW + x)) + c] = static_cast<unsigned char>(b[row + 3 * x + 2 - c]);
    }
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
