// The GObject types of the module and AtkObject's part of them: children,
// index in the parent, states.
#include "platform/shells/fltk/atk/atk_objects.h"

#include <vector>

#include "platform/shells/fltk/atk/atk_frame.h"

namespace {

// Gives ATK a tree to walk over the description that each frame keeps in now. An object holds
// little more than a frame pointer and an index, so its answers are looked up when asked for.
// Counting or fetching children calls the frame's Read first, while the index, the states and
// NodeOf use what is already there. MakeDefunct clears the frame pointer, which these methods test
// before they look anything up.
struct LumarowAccessibleClass {
    AtkObjectClass parent;
};
struct LumarowTable {
    // The parent instance must stay the first member: GObject casts between a type and its base at
    // the same address, and Of reaches frame and index that way.
    LumarowAccessible parent;
};
struct LumarowTableClass {
    LumarowAccessibleClass parent;
};
struct LumarowCell {
    LumarowAccessible parent;
};
struct LumarowCellClass {
    LumarowAccessibleClass parent;
};
// A frame: a window to ATK, whose activation screen readers follow.
struct LumarowFrame {
    LumarowAccessible parent;
};
struct LumarowFrameClass {
    LumarowAccessibleClass parent;
};
// The application: the root of the tree, the frames its children.
struct LumarowApp {
    // Based on plain AtkObject, so it has no frame or index and Of must not be used on it.
    AtkObject parent;
};
struct LumarowAppClass {
    AtkObjectClass parent;
};

// Nothing to fill in, as AtkWindow consists of signals. Implementing it is what lets activate and
// deactivate be emitted on a frame.
void lumarow_window_iface_init(AtkWindowIface*) {}

}  // namespace

// Table, cell and frame derive from this type and so inherit its component and action interfaces.
// The macro also defines lumarow_accessible_parent_class, which the state method chains up
// through.
G_DEFINE_TYPE_WITH_CODE(LumarowAccessible, lumarow_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, lumarow_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, lumarow_action_init))
G_DEFINE_TYPE_WITH_CODE(LumarowTable, lumarow_table, lumarow_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, lumarow_table_iface_init))
G_DEFINE_TYPE_WITH_CODE(LumarowCell, lumarow_cell, lumarow_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, lumarow_cell_iface_init))
G_DEFINE_TYPE_WITH_CODE(LumarowFrame, lumarow_frame, lumarow_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, lumarow_window_iface_init))
G_DEFINE_TYPE(LumarowApp, lumarow_app, ATK_TYPE_OBJECT)

namespace {

AtkRole RoleOf(ShellAccessRole role) {
    switch (role) {
        case ShellAccessRole::Table: return ATK_ROLE_TABLE;
        case ShellAccessRole::Cell: return ATK_ROLE_TABLE_CELL;
        case ShellAccessRole::Group: return ATK_ROLE_PANEL;
        case ShellAccessRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
        case ShellAccessRole::StatusBar: return ATK_ROLE_STATUSBAR;
        case ShellAccessRole::Label: return ATK_ROLE_LABEL;
    }
    return ATK_ROLE_UNKNOWN;
}

// A type of its own is needed just where a role adds an interface. A radio button gets the base
// type and differs by its ATK role and its states.
GType TypeOf(ShellAccessRole role) {
    if (role == ShellAccessRole::Table) return lumarow_table_get_type();
    if (role == ShellAccessRole::Cell) return lumarow_cell_get_type();
    return lumarow_accessible_get_type();
}

}  // namespace

// The type must derive from LumarowAccessible, as the static_cast checks nothing. The caller owns
// the new reference, which MakeDefunct later releases.
AtkObject* NewAccessible(GType type, FrameAccess* frame, int index) {
    auto* object = static_cast<LumarowAccessible*>(g_object_new(type, nullptr));
    object->frame = frame;
    object->index = index;
    return ATK_OBJECT(object);
}

AtkObject* NewNodeAccessible(ShellAccessRole role, FrameAccess* frame, int index) {
    AtkObject* object = NewAccessible(TypeOf(role), frame, index);
    atk_object_set_role(object, RoleOf(role));
    return object;
}

void MakeDefunct(AtkObject* object) {
    // Cleared before the notification, so that a listener asking back during the signal already
    // gets the defunct answers. The unref comes last because the signal needs a live object.
    Of(object)->frame = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

// The result points into now.nodes, so it must not be kept across a change of the description. The
// index has to lie within the nodes.
const ShellAccessNode* NodeOf(gpointer object) {
    const LumarowAccessible* self = Of(object);
    if (self->frame == nullptr || self->index < 0) return nullptr;
    return &self->frame->now.nodes[self->index];
}

void PutExtents(const AtkRect& r, gint* x, gint* y, gint* width, gint* height) {
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (width) *width = r.width;
    if (height) *height = r.height;
}

AtkObject* RefObjectAtPoint(const std::vector<AtkObject*>& objects, gint x, gint y, AtkCoordType type) {
    for (AtkObject* object : objects) {
        AtkRect r;
        atk_component_get_extents(ATK_COMPONENT(object), &r.x, &r.y, &r.width, &r.height, type);
        // The right and bottom edges are outside: x = 10 with width 5 holds 10 to 14, so
        // neighbours that touch never both match.
        if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height)
            return ATK_OBJECT(g_object_ref(object));
    }
    return nullptr;
}

// ---- AtkObject --------------------------------------------------------------

// A frame's children are its menu bar, then its top-level nodes.
static gint lumarow_accessible_get_n_children(AtkObject* object) {
    FrameAccess* frame = Of(object)->frame;
    if (frame == nullptr) return 0;
    frame->Read();
    // Only a frame has the menu bar among its children. This offset must agree with ref_child,
    // which puts the bar at 0 and moves the nodes up by one.
    const gint offset = Of(object)->index < 0 ? frame->TopOffset() : 0;
    return offset + static_cast<gint>(frame->now.ChildrenOf(Of(object)->index).size());
}

// A negative i gives null, which the table's RefAt relies on when it finds no cell.
AtkObject* lumarow_accessible_ref_child(AtkObject* object, gint i) {
    FrameAccess* frame = Of(object)->frame;
    if (frame == nullptr || i < 0) return nullptr;
    frame->Read();
    if (Of(object)->index < 0 && frame->menuBar != nullptr) {
        if (i == 0) return ATK_OBJECT(g_object_ref(frame->menuBar));
        --i;
    }
    const std::vector<int>& children = frame->now.ChildrenOf(Of(object)->index);
    if (static_cast<size_t>(i) >= children.size()) return nullptr;
    // The objects are indexed by node, not by child position: with children {4, 7}, i = 1 returns
    // objects[7].
    return ATK_OBJECT(g_object_ref(frame->objects[children[i]]));
}

static gint lumarow_accessible_get_index_in_parent(AtkObject* object) {
    const LumarowAccessible* self = Of(object);
    const FrameAccess* frame = self->frame;
    if (frame == nullptr) return -1;
    if (self->index < 0) {
        // The place in the registry is the index that lumarow_app_ref_child uses for the same
        // frame.
        const auto& frames = Reg().frames;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].get() == frame) return static_cast<gint>(i);
        return -1;
    }
    const int parent = frame->now.children.ParentOf(self->index);
    const int place = frame->now.children.IndexInParent(self->index);
    // A top-level node at place 0 becomes 1 when TopOffset is 1, while a node inside another node
    // keeps its place.
    return place < 0 ? -1 : place + (parent < 0 ? frame->TopOffset() : 0);
}

static AtkStateSet* lumarow_accessible_ref_state_set(AtkObject* object) {
    // The base class supplies the set, and its reference passes to the caller.
    AtkStateSet* states = ATK_OBJECT_CLASS(lumarow_accessible_parent_class)->ref_state_set(object);
    const LumarowAccessible* self = Of(object);
    const FrameAccess* frame = self->frame;
    if (frame == nullptr) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    // Nodes take their visibility from the whole frame, so they stop showing together with it.
    if (frame->Place().showing) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    if (self->index < 0) {
        atk_state_set_add_state(states, ATK_STATE_RESIZABLE);
        // This is the flag TellActivation last stored, not the current focus, so the state matches
        // the events already sent.
        if (frame->active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
        return states;
    }
    const ShellAccessNode& node = frame->now.nodes[self->index];
    if (node.role == ShellAccessRole::RadioButton) {
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (node.checked) atk_state_set_add_state(states, ATK_STATE_CHECKED);
    }
    return states;
}

// Until NewAccessible fills in the frame, the object answers as a defunct one.
static void lumarow_accessible_init(LumarowAccessible* self) {
    self->frame = nullptr;
    self->index = -1;
}

// GObject copies these slots into derived classes, which is why the table, cell and frame
// class_init functions below can stay empty.
static void lumarow_accessible_class_init(LumarowAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = lumarow_accessible_get_n_children;
    atk->ref_child = lumarow_accessible_ref_child;
    atk->get_index_in_parent = lumarow_accessible_get_index_in_parent;
    atk->ref_state_set = lumarow_accessible_ref_state_set;
}

static void lumarow_table_init(LumarowTable*) {}
static void lumarow_table_class_init(LumarowTableClass*) {}
static void lumarow_cell_init(LumarowCell*) {}
static void lumarow_cell_class_init(LumarowCellClass*) {}
static void lumarow_frame_init(LumarowFrame*) {}
static void lumarow_frame_class_init(LumarowFrameClass*) {}
static void lumarow_app_init(LumarowApp*) {}

// Index and states are not overridden, so AtkObject's own versions serve the application.
static void lumarow_app_class_init(LumarowAppClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = lumarow_app_get_n_children;
    atk->ref_child = lumarow_app_ref_child;
}
