// A window icon (colour pixels and a mask) as FLTK images with alpha, one
// for each size that the icon holds.
#pragma once

#include <FL/Fl_Image.H>

#include <memory>
#include <vector>

#include "platform/resources.h"

class FltkIcon {
public:
    // Opaque where the mask is black, transparent where it is white; a
    // missing or mismatched mask leaves that size opaque. Sizes without
    // pixels are left out.
    explicit FltkIcon(const IconImage& icon);
    // Every size, the icon's own first; empty when none has pixels.
    const std::vector<const Fl_RGB_Image*>& Images() const { return images_; }

private:
    void Add(const IconImage& size);

    std::vector<std::vector<unsigned char>> rgba_;
    std::vector<std::unique_ptr<Fl_RGB_Image>> owned_;
    std::vector<const Fl_RGB_Image*> images_;
};
