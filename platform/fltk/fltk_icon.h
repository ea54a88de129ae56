// A window icon as FLTK images with alpha, one for each size it holds.
#pragma once

#include <FL/Fl_Image.H>

#include <memory>
#include <vector>

#include "platform/shell.h"

class FltkIcon {
public:
    // Sizes without pixels are left out.
    FltkIcon(const ShellImage* sizes, size_t count);
    // Every size, in the order given; empty when none has pixels.
    const std::vector<const Fl_RGB_Image*>& Images() const { return images_; }

private:
    void Add(const ShellImage& size);

    std::vector<std::vector<unsigned char>> rgba_;
    std::vector<std::unique_ptr<Fl_RGB_Image>> owned_;
    std::vector<const Fl_RGB_Image*> images_;
};
