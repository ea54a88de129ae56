// The neutral description of a frame's native window.
#include "platform/window_spec.h"

#include "platform/resources.h"

// Flattens a window's description into the flags and pointers a shell reads. Strings are copied
// into members before spec_ points at them, and SetMenu and SetIcon add their parts when the
// description has them. Those pointers lead into this object's own storage, so they hold only
// while it lives.
WindowSpecStorage::WindowSpecStorage(const WindowDesc& desc, const std::string& programName)
    : title_(desc.title), programName_(programName) {
    spec_.title = title_.c_str();
    spec_.outer = ShellRect{desc.outer.left, desc.outer.top, desc.outer.right, desc.outer.bottom};
    // WS_CAPTION is two bits and both must be set; the other styles are single bits.
    spec_.caption = (desc.style & WS_CAPTION) == WS_CAPTION;
    spec_.sizingBorder = (desc.style & WS_THICKFRAME) != 0;
    spec_.minimizeBox = (desc.style & WS_MINIMIZEBOX) != 0;
    spec_.maximizeBox = (desc.style & WS_MAXIMIZEBOX) != 0;
    spec_.clientEdge = (desc.exStyle & WS_EX_CLIENTEDGE) != 0;
    spec_.arrowCursor = desc.cursor != nullptr;
    spec_.programName = programName_.c_str();
    if (!desc.menuName.empty()) SetMenu(desc.menuName);
    if (desc.icon != nullptr) SetIcon(*desc.icon);
}

void WindowSpecStorage::SetMenu(const std::string& name) {
    const MenuResource* menu = FindMenuResource(name.c_str());
    if (menu == nullptr) return;
    menuName_ = name;
    items_.resize(menu->popupCount);
    for (size_t p = 0; p < menu->popupCount; ++p) {
        const MenuPopupResource& popup = menu->popups[p];
        for (size_t i = 0; i < popup.itemCount; ++i)
            items_[p].push_back({popup.items[i].label, popup.items[i].id});
        // Taken only once the popup's item list is full, since a later push_back could move the
        // items and leave this pointer dangling.
        popups_.push_back({popup.label, items_[p].data(), items_[p].size()});
    }
    menu_ = ShellMenu{popups_.data(), popups_.size()};
    spec_.menuName = menuName_.c_str();
    spec_.menu = &menu_;
}

void WindowSpecStorage::SetIcon(const IconImage& icon) {
    iconPixels_ = IconToArgb(icon);
    // An icon without pixels leaves the icon fields of spec_ unset.
    if (iconPixels_.empty()) return;
    iconName_ = icon.name;
    icon_ = ShellImage{iconPixels_.data(), icon.color.Width(), icon.color.Height()};
    spec_.iconName = iconName_.c_str();
    spec_.icons = &icon_;
    spec_.iconCount = 1;
}

std::vector<uint32_t> IconToArgb(const IconImage& icon) {
    const int w = icon.color.Width(), h = icon.color.Height();
    if (w <= 0 || h <= 0) return {};
    const bool masked = icon.mask.Width() == w && icon.mask.Height() == h;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool transparent = masked && (icon.mask.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            // The top byte is alpha: colour 0x123456 becomes 0xFF123456 when opaque and 0x00123456
            // under a white mask pixel.
            argb[static_cast<size_t>(y) * w + x] =
                (icon.color.Pixel(x, y) & 0xFFFFFF) | (transparent ? 0u : 0xFF000000u);
        }
    }
    return argb;
}
