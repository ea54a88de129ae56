// Builds FLTK menu items from a menu bar.
#include "platform/shells/fltk/fltk_menu.h"

#include <cstdint>

namespace {

Fl_Menu_Item Item(const char* label, Fl_Callback* callback, void* userData, int flags) {
    Fl_Menu_Item item{};
    item.text = label;
    item.callback_ = callback;
    item.user_data_ = userData;
    item.flags = flags;
    return item;
}

Fl_Menu_Item End() { return Fl_Menu_Item{}; }

}  // namespace

std::vector<Fl_Menu_Item> BuildMenuItems(const ShellMenu& menu, Fl_Callback* callback) {
    std::vector<Fl_Menu_Item> items;
    for (size_t p = 0; p < menu.popupCount; ++p) {
        const ShellMenuPopup& popup = menu.popups[p];
        items.push_back(Item(popup.label, nullptr, nullptr, FL_SUBMENU));
        const size_t firstItem = items.size();
        for (size_t i = 0; i < popup.itemCount; ++i) {
            const ShellMenuItem& entry = popup.items[i];
            if (entry.label == nullptr) {
                // A separator: a divider line under the item before it.
                if (items.size() > firstItem) items.back().flags |= FL_MENU_DIVIDER;
                continue;
            }
            void* id = reinterpret_cast<void*>(static_cast<uintptr_t>(entry.command));
            items.push_back(Item(entry.label, callback, id, 0));
        }
        items.push_back(End());
    }
    items.push_back(End());
    return items;
}

unsigned CommandIdFromUserData(void* userData) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(userData));
}
