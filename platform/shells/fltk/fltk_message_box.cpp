// The modal message box.
#include "platform/shells/fltk/fltk_message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>

#include "platform/shells/fltk/fltk_access.h"

namespace {

// A fixed-width font, so that leading spaces line the text up.
constexpr Fl_Font kFont = FL_COURIER;

// The box's measures at a scale: the text and everything around it grow
// together.
struct Measures {
    explicit Measures(int k)
        : fontSize(static_cast<Fl_Fontsize>(14 * k)),
          buttonFontSize(static_cast<Fl_Fontsize>(FL_NORMAL_SIZE * k)),
          margin(16 * k),
          buttonWidth(80 * k),
          buttonHeight(26 * k),
          minTextWidth(120 * k) {}
    Fl_Fontsize fontSize, buttonFontSize;
    int margin, buttonWidth, buttonHeight, minTextWidth;
};

// Draws the lines as plain text: no symbols, no mnemonics, spaces kept.
class TextView : public Fl_Widget {
public:
    TextView(int x, int y, int w, int h, std::vector<std::string> lines, Fl_Fontsize size)
        : Fl_Widget(x, y, w, h), lines_(std::move(lines)), size_(size) {
        box(FL_FLAT_BOX);
    }

    void draw() override {
        draw_box();
        fl_font(kFont, size_);
        fl_color(FL_FOREGROUND_COLOR);
        const int lineHeight = fl_height();
        int baseline = y() + lineHeight - fl_descent();
        for (const std::string& line : lines_) {
            fl_draw(line.c_str(), x(), baseline);
            baseline += lineHeight;
        }
    }

private:
    std::vector<std::string> lines_;
    Fl_Fontsize size_;
};

void Close(Fl_Widget* widget, void*) {
    Fl_Window* box = widget->as_window() ? widget->as_window() : widget->window();
    box->hide();
}

}  // namespace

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

void RunFltkMessageBox(Fl_Window* owner, const char* text, const char* caption, int scale) {
    const Measures m(scale);
    std::vector<std::string> lines = SplitLines(text);
    fl_font(kFont, m.fontSize);
    int textWidth = m.minTextWidth;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, static_cast<int>(fl_width(line.c_str()) + 0.5));
    const int textHeight = static_cast<int>(lines.size()) * fl_height();
    const int w = textWidth + 2 * m.margin;
    const int h = m.margin + textHeight + m.margin + m.buttonHeight + m.margin;

    int cx = 0, cy = 0;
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
    auto* view = new TextView(m.margin, m.margin, textWidth, textHeight, std::move(lines), m.fontSize);
    // Enter presses it as a return button, Space when it has the focus.
    auto* ok = new Fl_Return_Button((w - m.buttonWidth) / 2, h - m.margin - m.buttonHeight,
                                    m.buttonWidth, m.buttonHeight, "OK");
    ok->labelsize(m.buttonFontSize);
    ok->callback(Close);
    box->end();
    // The close box and Escape close it too.
    box->callback(Close);
    box->set_modal();
    box->show();
    ok->take_focus();
    AccessBoxOpened(box.get(), view, ok, caption, text);
    while (box->shown()) {
        // Screen readers hear the box's activation from here.
        ServeFltkAccess();
        Fl::wait();
    }
    AccessBoxClosed();
}
