// A window icon (colour pixels and a mask) as an FLTK image with alpha.
#pragma once

#include <FL/Fl_Image.H>

#include <memory>
#include <vector>

#include "platform/resources.h"

class FltkIcon {
public:
    // Opaque where the mask is black, transparent where it is white; a
    // missing or mismatched mask leaves the whole icon opaque.
    explicit FltkIcon(const IconImage& icon);
    // Null when the icon has no pixels.
    const Fl_RGB_Image* Image() const { return image_.get(); }

private:
    std::vector<unsigned char> rgba_;
    std::unique_ptr<Fl_RGB_Image> image_;
};
