// The message box's ATK objects: the dialog, its text as a label and its
// OK button. Readers hear the dialog when it is activated (its name, role
// and the label's text) and then the button that has the keyboard; mouse
// review over the box reads the box, not the board beneath it.
#include "platform/shells/fltk/atk/atk_box.h"

#include <string>

#include "platform/shells/fltk/atk/atk_frame.h"
#include "platform/shells/fltk/atk/atk_objects.h"

namespace {

// The values index OpenBoxParts::parts, and child i of the dialog is part kText + i: child 0 is
// the text (1), child 1 the button (2). Reordering them breaks RefChild and GetIndexInParent.
enum Part { kDialog, kText, kOk };

// AtkObject has to come first, since GObject casts between the two types by address.
struct LumarowBoxPart {
    AtkObject parent;
    int part;
    // Set by CloseBox. A client may hold its own reference and go on asking after the box has
    // closed.
    gboolean gone;
};
struct LumarowBoxPartClass {
    AtkObjectClass parent;
};

void ComponentInit(AtkComponentIface* iface);
void ActionInit(AtkActionIface* iface);
// AtkWindow has signals but no methods to fill in. Implementing it gives the type "activate" and
// "deactivate", which are emitted by name below.
void WindowInit(AtkWindowIface*) {}

}  // namespace

G_DEFINE_TYPE_WITH_CODE(LumarowBoxPart, lumarow_box_part, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, WindowInit))

namespace {

// Holds one reference to each part, from OpenBox until CloseBox gives them back.
struct OpenBoxParts {
    AtkObject* parts[3] = {};
    bool active = false;   // as last told
    bool focused = false;  // OK, as last told
};
OpenBoxParts* g_box = nullptr;

LumarowBoxPart* PartOf(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, lumarow_box_part_get_type(), LumarowBoxPart);
}

// The host gives the box on the screen, and the text and button relative to the box. With the box
// at 100,200 and the button at 80,60, the button's result is 180,260.
AtkRect RectOf(const LumarowBoxPart* self) {
    const AtkBoxPlace place = Reg().host.boxPlace();
    if (self->part == kDialog) return place.box;
    const AtkRect& r = self->part == kText ? place.text : place.ok;
    return AtkRect{place.box.x + r.x, place.box.y + r.y, r.width, r.height};
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    const LumarowBoxPart* self = PartOf(component);
    AtkRect r{-1, -1, -1, -1};
    if (!self->gone) {
        r = RectOf(self);
        // The dialog's parent, the application, has no place, so its parent coordinates stay those
        // of the screen. For a box at 100,200 the dialog answers 0,0 in the window and 100,200 in
        // its parent, while a button at 180,260 answers 80,60 in both.
        if (type == ATK_XY_WINDOW || (type == ATK_XY_PARENT && self->part != kDialog)) {
            const AtkRect box = Reg().host.boxPlace().box;
            r.x -= box.x;
            r.y -= box.y;
        }
    }
    PutExtents(r, x, y, width, height);
}

AtkObject* RefAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    if (PartOf(component)->part != kDialog || g_box == nullptr) return nullptr;
    return RefObjectAtPoint({g_box->parts[kText], g_box->parts[kOk]}, x, y, type);
}

void ComponentInit(AtkComponentIface* iface) {
    iface->get_extents = GetExtents;
    iface->ref_accessible_at_point = RefAccessibleAtPoint;
}

// A button that is gone has no action, so a client still holding it cannot close a later box.
bool IsOk(gpointer action) { return !PartOf(action)->gone && PartOf(action)->part == kOk; }
gint GetNActions(AtkAction* action) { return IsOk(action) ? 1 : 0; }
const gchar* GetActionName(AtkAction* action, gint i) { return i == 0 && IsOk(action) ? "click" : nullptr; }
gboolean DoAction(AtkAction* action, gint i) {
    if (i != 0 || !IsOk(action)) return FALSE;
    Reg().host.closeBox();
    return TRUE;
}

void ActionInit(AtkActionIface* iface) {
    iface->get_n_actions = GetNActions;
    iface->get_name = GetActionName;
    iface->do_action = DoAction;
}

gint GetNChildren(AtkObject* object) { return PartOf(object)->part == kDialog && g_box != nullptr ? 2 : 0; }

AtkObject* RefChild(AtkObject* object, gint i) {
    // A count other than zero also means that g_box is not null, which the next line relies on.
    if (GetNChildren(object) == 0 || i < 0 || i > 1) return nullptr;
    // The caller owns the reference it gets, apart from the one g_box holds.
    return ATK_OBJECT(g_object_ref(g_box->parts[kText + i]));
}

gint GetIndexInParent(AtkObject* object) {
    const LumarowBoxPart* self = PartOf(object);
    if (self->gone) return -1;
    // The dialog follows the frames: with two frames its index is 2, the same number the
    // children-changed signals carry. The text is 0 and the button 1.
    return self->part == kDialog ? static_cast<gint>(Reg().frames.size()) : self->part - kText;
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(lumarow_box_part_parent_class)->ref_state_set(object);
    const LumarowBoxPart* self = PartOf(object);
    // A defunct part reports none of the states below, and g_box is not read for it.
    if (self->gone || g_box == nullptr) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    if (self->part == kDialog) {
        atk_state_set_add_state(states, ATK_STATE_MODAL);
        // Taken from what was last told, not from the host, so that the states agree with the
        // signals already sent. The button's focus below follows the same rule.
        if (g_box->active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
    }
    if (self->part == kOk) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        if (g_box->focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    return states;
}

}  // namespace

static void lumarow_box_part_init(LumarowBoxPart* self) {
    self->part = kDialog;
    self->gone = FALSE;
}

static void lumarow_box_part_class_init(LumarowBoxPartClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = GetNChildren;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
}

namespace {

// The new reference is the caller's. Init has made the part a dialog, so the real part is set here
// before the object is handed out.
AtkObject* NewPart(int part, AtkRole role, const std::string& name, AtkObject* parent) {
    auto* self = static_cast<LumarowBoxPart*>(g_object_new(lumarow_box_part_get_type(), nullptr));
    self->part = part;
    AtkObject* object = ATK_OBJECT(self);
    atk_object_set_role(object, role);
    atk_object_set_name(object, name.c_str());
    atk_object_set_parent(object, parent);
    return object;
}

// The text as read: each line without the spaces that only place it, the
// empty lines left out.
std::string ReadText(const char* text) {
    // "  Saved \n\n  Bye" becomes "Saved\nBye". Only spaces at a line's ends go; those between
    // words stay, and so do tabs.
    std::string out, line;
    auto flush = [&] {
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) {
            if (!out.empty()) out += '\n';
            out += line.substr(first, line.find_last_not_of(' ') - first + 1);
        }
        line.clear();
    };
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        if (*p == '\n')
            flush();
        else
            line += *p;
    }
    // The last line has no newline after it to flush it.
    flush();
    return out;
}

}  // namespace

AtkObject* BoxObject() { return g_box != nullptr ? g_box->parts[kDialog] : nullptr; }

void OpenBox(const char* caption, const char* text) {
    // One box at a time: the earlier one is told gone and its references given back before g_box
    // is replaced.
    CloseBox();
    g_box = new OpenBoxParts;
    AtkObject* dialog = NewPart(kDialog, ATK_ROLE_DIALOG, caption != nullptr ? caption : "", Root());
    g_box->parts[kDialog] = dialog;
    g_box->parts[kText] = NewPart(kText, ATK_ROLE_LABEL, ReadText(text), dialog);
    g_box->parts[kOk] = NewPart(kOk, ATK_ROLE_PUSH_BUTTON, "OK", dialog);
    // Told last, so that a listener asking the dialog for its children finds both.
    g_signal_emit_by_name(Root(), "children-changed::add", static_cast<guint>(Reg().frames.size()), dialog);
}

// The order matters: deactivation and removal are told while g_box still answers for the dialog's
// children, and only then do the parts become defunct.
void CloseBox() {
    if (g_box == nullptr) return;
    OpenBoxParts* box = g_box;
    AtkObject* dialog = box->parts[kDialog];
    if (box->active) {
        atk_object_notify_state_change(dialog, ATK_STATE_ACTIVE, FALSE);
        g_signal_emit_by_name(dialog, "deactivate");
    }
    g_signal_emit_by_name(Root(), "children-changed::remove", static_cast<guint>(Reg().frames.size()), dialog);
    g_box = nullptr;
    for (AtkObject* part : box->parts) {
        // Set before the signal, so that a listener that reads the states at once finds the part
        // defunct.
        PartOf(part)->gone = TRUE;
        atk_object_notify_state_change(part, ATK_STATE_DEFUNCT, TRUE);
        // Gives back the box's own reference; the object lives on if a client holds another.
        g_object_unref(part);
    }
    delete box;
}

// Compares the host's answer with what was last told, so a call that finds nothing new sends
// nothing. When the button gains the keyboard, the dialog's activation is told first and the
// button's focus second.
void TellBoxActivation() {
    if (g_box == nullptr) return;
    const AtkBoxPlace place = Reg().host.boxPlace();
    // The box has the keyboard whenever its OK has it.
    const bool active = place.okFocused;
    if (active != g_box->active) {
        // Stored before the signals, since RefStateSet answers from it when a listener asks.
        g_box->active = active;
        atk_object_notify_state_change(g_box->parts[kDialog], ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(g_box->parts[kDialog], active ? "activate" : "deactivate");
    }
    if (place.okFocused != g_box->focused) {
        g_box->focused = place.okFocused;
        atk_object_notify_state_change(g_box->parts[kOk], ATK_STATE_FOCUSED, place.okFocused);
    }
}
