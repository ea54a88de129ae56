// A window icon as an FLTK image with alpha.
#pragma once

#include <FL/Fl_Image.H>

#include <memory>
#include <vector>

#include "platform/shell.h"

class FltkIcon {
public:
    explicit FltkIcon(const ShellImage& icon);
    // Null when the icon has no pixels.
    const Fl_RGB_Image* Image() const { return image_.get(); }

private:
    std::vector<unsigned char> rgba_;
    std::unique_ptr<Fl_RGB_Image> image_;
};
