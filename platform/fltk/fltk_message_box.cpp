// The modal message box.
#include "platform/fltk/fltk_message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>

namespace {

// A fixed-width font, so that leading spaces line the text up.
constexpr Fl_Font kFont = FL_COURIER;
constexpr Fl_Fontsize kFontSize = 14;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMinTextWidth = 120;

// Draws the lines as plain text: no symbols, no mnemonics, spaces kept.
class TextView : public Fl_Widget {
public:
    TextView(int x, int y, int w, int h, std::vector<std::string> lines)
        : Fl_Widget(x, y, w, h), lines_(std::move(lines)) {
        box(FL_FLAT_BOX);
    }

    void draw() override {
        draw_box();
        fl_font(kFont, kFontSize);
        fl_color(FL_FOREGROUND_COLOR);
        const int lineHeight = fl_height();
        // Text is placed by its baseline: with a line height of 16 and a descent of 4, the first
        // one lies 12 below the top.
        int baseline = y() + lineHeight - fl_descent();
        for (const std::string& line : lines_) {
            fl_draw(line.c_str(), x(), baseline);
            baseline += lineHeight;
        }
    }

private:
    std::vector<std::string> lines_;
};

// Serves both the button and the window itself: as_window() is null for a button, whose enclosing
// window is taken instead. Hiding the box ends the wait loop in RunFltkMessageBox.
void Close(Fl_Widget* widget, void*) {
    Fl_Window* box = widget->as_window() ? widget->as_window() : widget->window();
    box->hide();
}

}  // namespace

// A newline ends a line, so empty lines in the middle are kept but a final newline adds none:
// "a\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += *p;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void RunFltkMessageBox(Fl_Window* owner, const char* text, const char* caption) {
    std::vector<std::string> lines = SplitLines(text);
    // Measuring uses the current font, so it must be the one TextView draws with, set before
    // fl_width and fl_height.
    fl_font(kFont, kFontSize);
    int textWidth = kMinTextWidth;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, static_cast<int>(fl_width(line.c_str()) + 0.5));
    const int textHeight = static_cast<int>(lines.size()) * fl_height();
    const int w = textWidth + 2 * kMargin;
    // Two lines of height 16 give 16 + 32 + 16 + 26 + 16 = 106.
    const int h = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

    int cx = 0, cy = 0;
    // An owner that is absent or hidden gives no useful centre, so the box then goes to the middle
    // of screen 0.
    if (owner != nullptr && owner->shown() && owner->visible()) {
        cx = owner->x() + owner->w() / 2;
        cy = owner->y() + owner->h() / 2;
    } else {
        int sx = 0, sy = 0, sw = 0, sh = 0;
        Fl::screen_xywh(sx, sy, sw, sh, 0);
        cx = sx + sw / 2;
        cy = sy + sh / 2;
    }

    auto box = std::make_unique<Fl_Window>(cx - w / 2, cy - h / 2, w, h);
    box->copy_label(caption);
    // The window is still the current group until end(), so it adopts the view and the button and
    // deletes them with itself. The lines are moved away here, after their last use for measuring.
    new TextView(kMargin, kMargin, textWidth, textHeight, std::move(lines));
    // Enter presses it as a return button, Space when it has the focus.
    auto* ok = new Fl_Return_Button((w - kButtonWidth) / 2, h - kMargin - kButtonHeight,
                                    kButtonWidth, kButtonHeight, "OK");
    ok->callback(Close);
    box->end();
    // The close box and Escape close it too.
    box->callback(Close);
    // Must come before show(), because FLTK applies the modal state when it creates the native
    // window.
    box->set_modal();
    box->show();
    ok->take_focus();
    while (box->shown()) Fl::wait();
}
