// The menu bar's ATK objects: one type for the bar, its menus and their
// items, told apart by which popup and item they stand for.
#include "platform/shells/fltk/atk/atk_menu.h"

#include <string>
#include <vector>

#include "platform/shells/fltk/atk/atk_frame.h"
#include "platform/shells/fltk/atk/atk_objects.h"

namespace {

// popup and item together say what a part is: -1,-1 is the bar, 2,-1 the third menu, and 2,0 that
// menu's first entry. AtkObject has to come first for GObject's casts.
struct LumarowMenuPart {
    AtkObject parent;
    // Cleared by DropMenuBar. A client can hold a part longer than that, so methods check it
    // before they use the frame or the host.
    FrameAccess* frame;  // null once gone
    // Kept by address, not copied: the menu must outlive the use of its parts.
    const ShellMenu* menu;
    int popup;  // -1: the bar
    int item;   // -1: the bar or a menu
    // Differs from item once a separator has been skipped: in New, separator, Quit, the last has
    // item 2 and position 1.
    int position;  // among its parent's children
    // Pointers, because GObject allocates the instance without running C++ constructors: init
    // makes both and Finalize deletes them. Each child in the list stands for one reference, which
    // DropMenuBar gives back.
    std::vector<AtkObject*>* children;
    std::string* keys;
};
struct LumarowMenuPartClass {
    AtkObjectClass parent;
};

void ComponentInit(AtkComponentIface* iface);
void ActionInit(AtkActionIface* iface);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(LumarowMenuPart, lumarow_menu_part, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))

namespace {

LumarowMenuPart* PartOf(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, lumarow_menu_part_get_type(), LumarowMenuPart);
}

// The label without its '&' marks ("&&" is a plain '&'), and the letter
// after the mark, lower case.
std::string Plain(const char* label, char* mnemonic) {
    // "&Save && Quit" gives "Save & Quit" and the letter 's'. The first marked letter wins, a lone
    // '&' at the very end stays in the text, and a null label reads as empty.
    std::string out;
    *mnemonic = '\0';
    for (const char* p = label != nullptr ? label : ""; *p != '\0'; ++p) {
        if (*p == '&' && p[1] != '\0') {
            ++p;
            // Setting bit 0x20 lowers an ASCII letter ('S' 0x53 becomes 's' 0x73) and leaves a
            // digit as it is.
            if (*p != '&' && *mnemonic == '\0') *mnemonic = static_cast<char>(*p | 0x20);
        }
        out += *p;
    }
    return out;
}

// The bar's box, or a menu title's, on the screen; an item shows nowhere
// while its menu is closed, and is given its menu's.
AtkRect ScreenRect(const LumarowMenuPart* self) {
    // The caller must have checked that frame is not null. The bar spans the window's width down
    // to where the client area starts: a window at 100,50, 300 wide with clientY 24, gives
    // 100,50,300,24. A title at 40,0 in that window gives 140,50.
    const AtkFramePlace place = self->frame->Place();
    AtkRect r{0, 0, place.width, place.clientY};
    if (self->popup >= 0) r = Reg().host.menuTitle(self->frame->window, self->popup);
    r.x += place.x;
    r.y += place.y;
    return r;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    const LumarowMenuPart* self = PartOf(component);
    AtkRect r{-1, -1, -1, -1};
    if (self->frame != nullptr) {
        r = ScreenRect(self);
        // The bar starts at the window's corner, so for a menu title the window's coordinates and
        // its parent's are the same.
        if (type != ATK_XY_SCREEN) {
            const AtkFramePlace place = self->frame->Place();
            r.x -= place.x;
            r.y -= place.y;
        }
    }
    PutExtents(r, x, y, width, height);
}

AtkObject* RefAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    const LumarowMenuPart* self = PartOf(component);
    // Only the bar looks among its children; a menu's items have no places of their own to tell
    // them apart.
    if (self->frame == nullptr || self->popup >= 0) return nullptr;
    return RefObjectAtPoint(*self->children, x, y, type);
}

void ComponentInit(AtkComponentIface* iface) {
    iface->get_extents = GetExtents;
    iface->ref_accessible_at_point = RefAccessibleAtPoint;
}

// The bar and the menus have no action, nor has an item once its frame is gone, so DoAction can
// use frame and menu after this check.
bool IsItem(gpointer object) { return PartOf(object)->frame != nullptr && PartOf(object)->item >= 0; }
gint GetNActions(AtkAction* action) { return IsItem(action) ? 1 : 0; }
const gchar* GetActionName(AtkAction* action, gint i) { return i == 0 && IsItem(action) ? "click" : nullptr; }

gboolean DoAction(AtkAction* action, gint i) {
    if (i != 0 || !IsItem(action)) return FALSE;
    const LumarowMenuPart* self = PartOf(action);
    // item counts the separators, so it indexes the menu's own array directly; position would not.
    Reg().host.menuCommand(self->frame->window, self->menu->popups[self->popup].items[self->item].command);
    return TRUE;
}

// "mnemonic;sequence;shortcut", as toolkits give them: "s;<Alt>f:s;".
const gchar* GetKeybinding(AtkAction* action, gint i) {
    const LumarowMenuPart* self = PartOf(action);
    // Menus have a key binding too, though they report no actions. The string belongs to the
    // object and lasts as long as it does.
    return i == 0 && self->frame != nullptr && self->popup >= 0 ? self->keys->c_str() : nullptr;
}

void ActionInit(AtkActionIface* iface) {
    iface->get_n_actions = GetNActions;
    iface->get_name = GetActionName;
    iface->do_action = DoAction;
    iface->get_keybinding = GetKeybinding;
}

// Needs no check of the frame: the list exists until Finalize, and DropMenuBar empties those of
// the bar and the menus.
gint GetNChildren(AtkObject* object) { return static_cast<gint>(PartOf(object)->children->size()); }

AtkObject* RefChild(AtkObject* object, gint i) {
    const auto& children = *PartOf(object)->children;
    if (i < 0 || static_cast<size_t>(i) >= children.size()) return nullptr;
    // The caller owns this reference; the list keeps its own.
    return ATK_OBJECT(g_object_ref(children[i]));
}

gint GetIndexInParent(AtkObject* object) {
    const LumarowMenuPart* self = PartOf(object);
    if (self->frame == nullptr) return -1;
    return self->position;
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(lumarow_menu_part_parent_class)->ref_state_set(object);
    const LumarowMenuPart* self = PartOf(object);
    if (self->frame == nullptr) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    // Items are left out, being inside a closed menu; the bar and its titles show when the window
    // does.
    if (self->item < 0 && self->frame->Place().showing) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    return states;
}

// Deletes the containers but releases no children, so a bar has to go through DropMenuBar first.
// The parent class finalizes last, after this type's own fields are done with.
void Finalize(GObject* object) {
    LumarowMenuPart* self = PartOf(object);
    delete self->children;
    delete self->keys;
    G_OBJECT_CLASS(lumarow_menu_part_parent_class)->finalize(object);
}

}  // namespace

static void lumarow_menu_part_init(LumarowMenuPart* self) {
    // A null frame makes the part count as gone until NewPart has filled it in.
    self->frame = nullptr;
    self->menu = nullptr;
    self->popup = -1;
    self->item = -1;
    self->position = 0;
    self->children = new std::vector<AtkObject*>;
    self->keys = new std::string;
}

static void lumarow_menu_part_class_init(LumarowMenuPartClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = GetNChildren;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    G_OBJECT_CLASS(klass)->finalize = Finalize;
}

namespace {

AtkObject* NewPart(FrameAccess* frame, const ShellMenu& menu, int popup, int item, AtkObject* parent) {
    auto* self = static_cast<LumarowMenuPart*>(g_object_new(lumarow_menu_part_get_type(), nullptr));
    // The bar's parent is the frame's object, which is of another type and has no such list; the
    // bar keeps position 0. For the others the position is the count of children so far, so the
    // caller must append each part before making the next.
    if (parent != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(parent, lumarow_menu_part_get_type()))
        self->position = static_cast<int>(PartOf(parent)->children->size());
    self->frame = frame;
    self->menu = &menu;
    self->popup = popup;
    self->item = item;
    AtkObject* object = ATK_OBJECT(self);
    char mnemonic = '\0', menuKey = '\0';
    std::string name;
    if (popup >= 0) {
        // Read for an item as well: its menu's letter is needed for the key path, and the name is
        // then replaced by the item's own.
        name = Plain(menu.popups[popup].label, &menuKey);
        if (item >= 0) name = Plain(menu.popups[popup].items[item].label, &mnemonic);
    }
    // "&File" gives its menu "f;<Alt>f;". A label without a mark puts a null character first in
    // its keys, so c_str() reads as empty.
    const std::string alt = menuKey != '\0' ? std::string("<Alt>") + menuKey : "";
    if (item < 0 && popup >= 0)
        *self->keys = std::string(1, menuKey) + ";" + alt + ";";
    else if (item >= 0)
        *self->keys = std::string(1, mnemonic) + ";" + alt + ":" + mnemonic + ";";
    atk_object_set_role(object, popup < 0 ? ATK_ROLE_MENU_BAR : item < 0 ? ATK_ROLE_MENU : ATK_ROLE_MENU_ITEM);
    atk_object_set_name(object, name.c_str());
    atk_object_set_parent(object, parent);
    return object;
}

}  // namespace

AtkObject* NewMenuBar(FrameAccess* frame, const ShellMenu& menu) {
    // FrameObject has stored the frame's object before it calls here, so this call returns that
    // object and does not come back to make a second bar.
    AtkObject* bar = NewPart(frame, menu, -1, -1, FrameObject(*frame));
    for (size_t p = 0; p < menu.popupCount; ++p) {
        AtkObject* popup = NewPart(frame, menu, static_cast<int>(p), -1, bar);
        PartOf(bar)->children->push_back(popup);
        for (size_t i = 0; i < menu.popups[p].itemCount; ++i)
            if (menu.popups[p].items[i].label != nullptr)  // separators are no items
                PartOf(popup)->children->push_back(
                    NewPart(frame, menu, static_cast<int>(p), static_cast<int>(i), popup));
    }
    return bar;
}

// Takes over the caller's reference to the bar, so the caller must forget the pointer afterwards.
// Each part loses its frame before its reference goes, and so answers as defunct to a client that
// still holds it.
void DropMenuBar(AtkObject* bar) {
    for (AtkObject* popup : *PartOf(bar)->children) {
        for (AtkObject* item : *PartOf(popup)->children) {
            PartOf(item)->frame = nullptr;
            g_object_unref(item);
        }
        // The references behind these pointers have just been given up, so RefChild must not find
        // them.
        PartOf(popup)->children->clear();
        PartOf(popup)->frame = nullptr;
        g_object_unref(popup);
    }
    PartOf(bar)->children->clear();
    PartOf(bar)->frame = nullptr;
    // Told after frame is null, so that the states agree, and before the unref, which may free the
    // bar.
    atk_object_notify_state_change(bar, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(bar);
}
