// What the layer tells a shell about a frame's native window: the neutral
// description, with the storage its pointers need (the menu spelled out,
// the icon's pixels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/window/wnd.h"

// Icon images as a shell takes them, with the pixels they point at.
struct IconSizes {
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<ShellImage> images;
    void Add(const IconImage& size);
};

class NativeWindowDesc {
public:
    NativeWindowDesc(const WindowDesc& desc, const std::string& programName);
    NativeWindowDesc(const NativeWindowDesc&) = delete;
    NativeWindowDesc& operator=(const NativeWindowDesc&) = delete;

    const ShellWindowDesc& ForShell() const { return shellDesc_; }
    // The icon's pixels are wanted only while the native window is made.
    void DropIcons();
    // The icon's every size (read from its resource now), for `take`.
    void AllIcons(void (*take)(void*, const ShellImage*, size_t), void* context) const;

private:
    void SetMenu(const std::string& name);
    void SetIcon(const IconImage& icon);

    std::string title_, menuName_, iconName_, programName_;
    std::vector<std::vector<ShellMenuItem>> items_;
    std::vector<ShellMenuPopup> popups_;
    ShellMenu menu_;
    IconSizes classIcon_;
    ShellWindowDesc shellDesc_;
};

// Opaque where the mask is black, transparent where it is white; a missing
// or mismatched mask leaves the whole icon opaque. Rows top down.
std::vector<uint32_t> IconToArgb(const IconImage& icon);
