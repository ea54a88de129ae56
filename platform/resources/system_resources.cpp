// The executable's own resources, found and loaded through the system.
#include "platform/resources/system_resources.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

LPCSTR SystemType(SystemResourceKind kind) {
    switch (kind) {
        case SystemResourceKind::Bitmap: return RT_BITMAP;
        case SystemResourceKind::Icon: return RT_ICON;
        case SystemResourceKind::IconGroup: return RT_GROUP_ICON;
        case SystemResourceKind::Menu: return RT_MENU;
    }
    return nullptr;
}

std::span<const unsigned char> Load(HRSRC found) {
    if (found == nullptr) return {};
    // Resources of the executable stay mapped for the whole run.
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return {static_cast<const unsigned char*>(data), SizeofResource(nullptr, found)};
}

}  // namespace

std::span<const unsigned char> SystemResource(SystemResourceKind kind, const char* name) {
    if (name == nullptr) return {};
    return Load(FindResourceA(nullptr, name, SystemType(kind)));
}

std::span<const unsigned char> SystemResource(SystemResourceKind kind, unsigned id) {
    if (id == 0 || id > 0xFFFF) return {};
    return Load(FindResourceA(nullptr, MAKEINTRESOURCEA(id), SystemType(kind)));
}
