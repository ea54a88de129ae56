// What the layer tells a shell about a frame's native window: the neutral
// description, with the storage its pointers need (the menu spelled out,
// the icon's pixels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/wnd.h"

class WindowSpecStorage {
public:
    WindowSpecStorage(const WindowDesc& desc, const std::string& programName);
    WindowSpecStorage(const WindowSpecStorage&) = delete;
    WindowSpecStorage& operator=(const WindowSpecStorage&) = delete;

    const ShellWindowSpec& Spec() const { return spec_; }

private:
    void SetMenu(const std::string& name);
    void SetIcon(const IconImage& icon);

    std::string title_, menuName_, iconName_, programName_;
    std::vector<std::vector<ShellMenuItem>> items_;
    std::vector<ShellMenuPopup> popups_;
    ShellMenu menu_;
    std::vector<uint32_t> iconPixels_;
    ShellImage icon_;
    ShellWindowSpec spec_;
};

// Opaque where the mask is black, transparent where it is white; a missing
// or mismatched mask leaves the whole icon opaque. Rows top down.
std::vector<uint32_t> IconToArgb(const IconImage& icon);
