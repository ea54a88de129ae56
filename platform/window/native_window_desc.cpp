// The neutral description of a frame's native window.
#include "platform/window/native_window_desc.h"

#include "platform/resources/resources.h"

// Turns a window description into the plain structure a shell reads, which holds raw pointers into
// this object's own strings and vectors. The constructor fills it, adding a menu and an icon when
// the description names them. The storage must therefore be complete before a pointer to it is
// taken, and must not change afterwards. DropIcons frees the pixels early, while AllIcons reads
// the icon resource afresh.
NativeWindowDesc::NativeWindowDesc(const WindowDesc& desc, const std::string& programName)
    : title_(desc.title), programName_(programName) {
    shellDesc_.title = title_.c_str();
    shellDesc_.outer = ShellRect{desc.outer.left, desc.outer.top, desc.outer.right, desc.outer.bottom};
    // WS_CAPTION covers two style bits, so both must be set; a plain border shares one of them and
    // is no caption.
    shellDesc_.caption = (desc.style & WS_CAPTION) == WS_CAPTION;
    shellDesc_.sizingBorder = (desc.style & WS_THICKFRAME) != 0;
    shellDesc_.minimizeBox = (desc.style & WS_MINIMIZEBOX) != 0;
    shellDesc_.maximizeBox = (desc.style & WS_MAXIMIZEBOX) != 0;
    shellDesc_.clientEdge = (desc.exStyle & WS_EX_CLIENTEDGE) != 0;
    shellDesc_.arrowCursor = desc.cursor != nullptr;
    shellDesc_.programName = programName_.c_str();
    if (!desc.menuName.empty()) SetMenu(desc.menuName);
    if (desc.icon != nullptr) SetIcon(*desc.icon);
}

void NativeWindowDesc::SetMenu(const std::string& name) {
    const MenuResource* menu = FindMenuResource(name.c_str());
    if (menu == nullptr) return;
    menuName_ = name;
    // Sized once up front, so the inner vectors stay put while popups_ collects pointers to their
    // items.
    items_.resize(menu->popupCount);
    for (size_t p = 0; p < menu->popupCount; ++p) {
        const MenuPopupResource& popup = menu->popups[p];
        for (size_t i = 0; i < popup.itemCount; ++i)
            items_[p].push_back({popup.items[i].label, popup.items[i].id});
        // The items' address is taken only after the last push_back, which could have moved them.
        popups_.push_back({popup.label, items_[p].data(), items_[p].size()});
    }
    menu_ = ShellMenu{popups_.data(), popups_.size()};
    shellDesc_.menuName = menuName_.c_str();
    shellDesc_.menu = &menu_;
}

void IconSizes::Add(const IconImage& size) {
    std::vector<uint32_t> argb = IconToArgb(size);
    if (argb.empty()) return;
    // The pointer is taken before the move below and stays good, since a moved vector hands over
    // its buffer.
    images.push_back(ShellImage{argb.data(), size.color.Width(), size.color.Height()});
    pixels.push_back(std::move(argb));  // moving keeps the pixels where they are
}

void NativeWindowDesc::SetIcon(const IconImage& icon) {
    classIcon_.Add(icon);
    // An icon without pixels leaves the description with no icon name and no images.
    if (classIcon_.images.empty()) return;
    iconName_ = icon.name;
    shellDesc_.iconName = iconName_.c_str();
    shellDesc_.icons = classIcon_.images.data();
    shellDesc_.iconCount = classIcon_.images.size();
}

void NativeWindowDesc::AllIcons(void (*take)(void*, const ShellImage*, size_t),
                                 void* context) const {
    // The class icon is one size; its resource holds them all.
    const IconResult file = LoadIconResource(iconName_.c_str());
    // When the resource cannot be read, the class icon stands in; after DropIcons that is an empty
    // list.
    if (!file.ok()) {
        take(context, classIcon_.images.data(), classIcon_.images.size());
        return;
    }
    IconSizes all;
    all.Add(file.image);
    for (const IconImage& other : file.image.others) all.Add(other);
    // The images belong to this call, so the callback must copy whatever it wants to keep.
    take(context, all.images.data(), all.images.size());
}

void NativeWindowDesc::DropIcons() {
    // The shell's pointer is cleared before the pixels it refers to are freed.
    shellDesc_.icons = nullptr;
    shellDesc_.iconCount = 0;
    classIcon_ = {};
}

std::vector<uint32_t> IconToArgb(const IconImage& icon) {
    const int w = icon.color.Width(), h = icon.color.Height();
    if (w <= 0 || h <= 0) return {};
    const bool masked = icon.mask.Width() == w && icon.mask.Height() == h;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With a matching mask, a white mask pixel over colour 0x123456 gives 0x00123456, and
            // a black one gives 0xFF123456.
            const bool transparent = masked && (icon.mask.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            argb[static_cast<size_t>(y) * w + x] =
                (icon.color.Pixel(x, y) & 0xFFFFFF) | (transparent ? 0u : 0xFF000000u);
        }
    }
    return argb;
}
