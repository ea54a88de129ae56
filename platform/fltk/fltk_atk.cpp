// The ATK module: the ATK objects of the FLTK shell and the bridge's start.
//
// Objects: the application (the root that AtkUtil hands the bridge), one
// frame object per frame window, and one object per node of its
// description, whose parent is the frame or the node's parent node. The
// table's type adds AtkTable, a cell's AtkTableCell, a frame's AtkWindow.
// An object that outlives its frame or its description (a client may still
// hold it) is defunct: it answers with nothing and says so in its state.
#include "platform/fltk/fltk_atk.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <atk-bridge.h>
#include <atk/atk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fltk/fltk_glib.h"

namespace {

struct FrameAccess;

}  // namespace

static AtkObject* FrameObject(FrameAccess& access);

// ---- The GObject types ------------------------------------------------------

// A frame (index -1) or a node of its description.
struct LumarowAccessible {
    AtkObject parent;
    FrameAccess* frame;  // null once defunct
    int index;
};
struct LumarowAccessibleClass {
    AtkObjectClass parent;
};
struct LumarowTable {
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
    AtkObject parent;
};
struct LumarowAppClass {
    AtkObjectClass parent;
};

static void lumarow_component_init(AtkComponentIface* iface);
static void lumarow_action_init(AtkActionIface* iface);
static void lumarow_table_iface_init(AtkTableIface* iface);
static void lumarow_cell_iface_init(AtkTableCellIface* iface);
static void lumarow_window_iface_init(AtkWindowIface*) {}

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

LumarowAccessible* Of(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, lumarow_accessible_get_type(), LumarowAccessible);
}

// ---- A frame's objects ------------------------------------------------------

// Where a node stands, in screen pixels from the frame window's corner.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// A description as the shell keeps it: the nodes, their names (the nodes'
// own name pointers are not kept), and the children of each node in order,
// the frame's last.
struct Description {
    std::vector<ShellAccessNode> nodes;
    std::vector<std::string> names;
    std::vector<std::vector<int>> children{1};

    const std::vector<int>& ChildrenOf(int index) const {
        return children[index < 0 ? nodes.size() : static_cast<size_t>(index)];
    }
};

struct FrameAccess {
    LayerWindow* window = nullptr;
    Fl_Window* frame = nullptr;
    Fl_Widget* client = nullptr;
    int scale = 1;
    AtkObject* object = nullptr;  // the frame's own
    bool active = false;          // as last told
    bool read = false;
    Description now;                  // as last read
    std::vector<AtkObject*> objects;  // one for each node

    void Read();
    void Refresh(bool tell);
    void Drop();
    Box BoxOf(int index) const;
};

struct Registry {
    std::vector<std::unique_ptr<FrameAccess>> frames;
    AtkObject* root = nullptr;
    std::string programName;
    AtkHost host{};
    bool serving = false;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

FrameAccess* FindFrame(LayerWindow* window) {
    for (auto& f : Reg().frames)
        if (f->window == window) return f.get();
    return nullptr;
}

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

GType TypeOf(ShellAccessRole role) {
    if (role == ShellAccessRole::Table) return lumarow_table_get_type();
    if (role == ShellAccessRole::Cell) return lumarow_cell_get_type();
    return lumarow_accessible_get_type();
}

AtkObject* NewAccessible(GType type, FrameAccess* frame, int index) {
    auto* object = static_cast<LumarowAccessible*>(g_object_new(type, nullptr));
    object->frame = frame;
    object->index = index;
    return ATK_OBJECT(object);
}

Description Copy(const ShellAccessTree& tree) {
    Description d;
    const size_t n = tree.nodes == nullptr ? 0 : tree.count;
    d.nodes.assign(tree.nodes, tree.nodes + n);
    d.children.assign(n + 1, {});
    for (size_t i = 0; i < n; ++i) {
        ShellAccessNode& node = d.nodes[i];
        d.names.emplace_back(node.name != nullptr ? node.name : "");
        node.name = nullptr;
        // A parent always comes first; anything else hangs on the frame.
        if (node.parent < -1 || node.parent >= static_cast<int>(i)) node.parent = -1;
        d.children[node.parent < 0 ? n : static_cast<size_t>(node.parent)].push_back(static_cast<int>(i));
    }
    return d;
}

// Pairs the nodes of two descriptions that stand in the same place: the
// same roles down the same path. Where the children of a node differ in
// number or roles, none of them pairs and the node is listed in `replaced`
// (its index in each description).
void Match(const Description& was, int o, const Description& next, int n, std::vector<int>& from,
           std::vector<std::pair<int, int>>& replaced) {
    const std::vector<int>& a = was.ChildrenOf(o);
    const std::vector<int>& b = next.ChildrenOf(n);
    bool same = a.size() == b.size();
    for (size_t i = 0; same && i < a.size(); ++i) same = was.nodes[a[i]].role == next.nodes[b[i]].role;
    if (!same) {
        replaced.emplace_back(o, n);
        return;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        from[b[i]] = a[i];
        Match(was, a[i], next, b[i], from, replaced);
    }
}

void MakeDefunct(AtkObject* object) {
    Of(object)->frame = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

bool SameRect(const ShellRect& a, const ShellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void FrameAccess::Read() {
    if (read) return;
    read = true;
    Refresh(false);
}

// Reads the description again. An object whose node keeps its place stays,
// and tells of its new name, state or rectangle; where a node's children
// changed in number or roles (the board's size), they go and new ones come.
// The description is small: it is compared whole rather than trusting the
// layer's list of changes. `tell`: with ATK's signals (not at the first
// read, which answers a client's question).
void FrameAccess::Refresh(bool tell) {
    Description next = Copy(Reg().host.tree(window));
    std::vector<int> from(next.nodes.size(), -1);
    std::vector<std::pair<int, int>> replaced;
    Match(now, -1, next, -1, from, replaced);
    AtkObject* frameObject = FrameObject(*this);
    // What goes is told while the old description still answers for it.
    if (tell) {
        for (const auto& [o, n] : replaced) {
            const std::vector<int>& gone = now.ChildrenOf(o);
            for (size_t i = gone.size(); i-- > 0;)
                g_signal_emit_by_name(o < 0 ? frameObject : objects[o], "children-changed::remove",
                                      static_cast<guint>(i), objects[gone[i]]);
        }
    }
    std::vector<bool> kept(now.nodes.size(), false);
    for (int o : from)
        if (o >= 0) kept[o] = true;
    const Description was = std::move(now);
    std::vector<AtkObject*> old = std::move(objects);
    now = std::move(next);
    objects.assign(now.nodes.size(), nullptr);
    for (size_t i = 0; i < now.nodes.size(); ++i) {
        const ShellAccessNode& node = now.nodes[i];
        if (from[i] >= 0) {
            objects[i] = old[from[i]];
            Of(objects[i])->index = static_cast<int>(i);
            continue;
        }
        objects[i] = NewAccessible(TypeOf(node.role), this, static_cast<int>(i));
        atk_object_set_role(objects[i], RoleOf(node.role));
        atk_object_set_name(objects[i], now.names[i].c_str());
        atk_object_set_parent(objects[i], node.parent < 0 ? frameObject : objects[node.parent]);
    }
    for (size_t o = 0; o < old.size(); ++o)
        if (!kept[o]) MakeDefunct(old[o]);
    if (!tell) return;
    for (size_t i = 0; i < now.nodes.size(); ++i) {
        if (from[i] < 0) continue;
        const ShellAccessNode& before = was.nodes[from[i]];
        const ShellAccessNode& node = now.nodes[i];
        if (was.names[from[i]] != now.names[i]) atk_object_set_name(objects[i], now.names[i].c_str());
        if (before.checked != node.checked)
            atk_object_notify_state_change(objects[i], ATK_STATE_CHECKED, node.checked);
        if (!SameRect(before.rect, node.rect)) {
            AtkRectangle bounds{};
            atk_component_get_extents(ATK_COMPONENT(objects[i]), &bounds.x, &bounds.y, &bounds.width,
                                      &bounds.height, ATK_XY_SCREEN);
            g_signal_emit_by_name(objects[i], "bounds-changed", &bounds);
        }
    }
    for (const auto& [o, n] : replaced) {
        const std::vector<int>& came = now.ChildrenOf(n);
        for (size_t i = 0; i < came.size(); ++i)
            g_signal_emit_by_name(n < 0 ? frameObject : objects[n], "children-changed::add",
                                  static_cast<guint>(i), objects[came[i]]);
    }
}

void FrameAccess::Drop() {
    for (AtkObject* object : objects) MakeDefunct(object);
    objects.clear();
    now = Description{};
}

// The frame's box is the window; a node's is its client rectangle scaled
// as the client pixels are, below the menu bar.
Box FrameAccess::BoxOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= now.nodes.size()) return Box{0, 0, frame->w(), frame->h()};
    const int k = scale;
    const ShellRect& r = now.nodes[index].rect;
    return Box{client->x() + r.left * k, client->y() + r.top * k, (r.right - r.left) * k,
               (r.bottom - r.top) * k};
}

// An object's box in the given coordinates; false when it is defunct.
bool BoxIn(LumarowAccessible* object, AtkCoordType type, Box* box) {
    const FrameAccess* frame = object->frame;
    if (frame == nullptr) return false;
    *box = frame->BoxOf(object->index);
    if (type == ATK_XY_SCREEN) {
        box->x += frame->frame->x_root();
        box->y += frame->frame->y_root();
    } else if (type == ATK_XY_PARENT && object->index >= 0) {
        const Box parent = frame->BoxOf(frame->now.nodes[object->index].parent);
        box->x -= parent.x;
        box->y -= parent.y;
    } else if (type == ATK_XY_PARENT) {
        // The application has no place: the frame's parent is the screen.
        box->x += frame->frame->x_root();
        box->y += frame->frame->y_root();
    }
    return true;
}

// Whether the frame has the keyboard: FLTK gives its focus to the window,
// or to a widget in it, when the window gets the system's.
bool HasFocus(const Fl_Window* frame) {
    const Fl_Widget* focus = Fl::focus();
    return focus != nullptr && (focus == frame || frame->contains(focus));
}

bool Showing(const FrameAccess* frame) { return frame->frame->shown() && frame->frame->visible(); }

}  // namespace

// ---- AtkObject --------------------------------------------------------------

static gint lumarow_accessible_get_n_children(AtkObject* object) {
    FrameAccess* frame = Of(object)->frame;
    if (frame == nullptr) return 0;
    frame->Read();
    return static_cast<gint>(frame->now.ChildrenOf(Of(object)->index).size());
}

static AtkObject* lumarow_accessible_ref_child(AtkObject* object, gint i) {
    FrameAccess* frame = Of(object)->frame;
    if (frame == nullptr || i < 0) return nullptr;
    frame->Read();
    const std::vector<int>& children = frame->now.ChildrenOf(Of(object)->index);
    if (static_cast<size_t>(i) >= children.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(frame->objects[children[i]]));
}

static gint lumarow_accessible_get_index_in_parent(AtkObject* object) {
    const LumarowAccessible* self = Of(object);
    const FrameAccess* frame = self->frame;
    if (frame == nullptr) return -1;
    if (self->index < 0) {
        const auto& frames = Reg().frames;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].get() == frame) return static_cast<gint>(i);
        return -1;
    }
    const std::vector<int>& siblings = frame->now.ChildrenOf(frame->now.nodes[self->index].parent);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == self->index) return static_cast<gint>(i);
    return -1;
}

static AtkStateSet* lumarow_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(lumarow_accessible_parent_class)->ref_state_set(object);
    const LumarowAccessible* self = Of(object);
    const FrameAccess* frame = self->frame;
    if (frame == nullptr) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    if (Showing(frame)) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    if (self->index < 0) {
        atk_state_set_add_state(states, ATK_STATE_RESIZABLE);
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

static void lumarow_accessible_init(LumarowAccessible* self) {
    self->frame = nullptr;
    self->index = -1;
}

static void lumarow_accessible_class_init(LumarowAccessibleClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = lumarow_accessible_get_n_children;
    atk->ref_child = lumarow_accessible_ref_child;
    atk->get_index_in_parent = lumarow_accessible_get_index_in_parent;
    atk->ref_state_set = lumarow_accessible_ref_state_set;
}

// ---- AtkComponent -----------------------------------------------------------

static void lumarow_component_get_extents(AtkComponent* component, gint* x, gint* y, gint* width,
                                          gint* height, AtkCoordType type) {
    Box box;
    if (!BoxIn(Of(component), type, &box)) box = Box{-1, -1, -1, -1};
    if (x) *x = box.x;
    if (y) *y = box.y;
    if (width) *width = box.w;
    if (height) *height = box.h;
}

static gboolean lumarow_component_contains(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    Box box;
    return BoxIn(Of(component), type, &box) && x >= box.x && y >= box.y && x < box.x + box.w &&
           y < box.y + box.h;
}

// The child under the point, or none.
static AtkObject* lumarow_component_ref_accessible_at_point(AtkComponent* component, gint x, gint y,
                                                            AtkCoordType type) {
    const LumarowAccessible* self = Of(component);
    FrameAccess* frame = self->frame;
    if (frame == nullptr) return nullptr;
    frame->Read();
    for (int child : frame->now.ChildrenOf(self->index)) {
        AtkObject* object = frame->objects[child];
        if (lumarow_component_contains(ATK_COMPONENT(object), x, y, type))
            return ATK_OBJECT(g_object_ref(object));
    }
    return nullptr;
}

static AtkLayer lumarow_component_get_layer(AtkComponent* component) {
    return Of(component)->index < 0 ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

static void lumarow_component_init(AtkComponentIface* iface) {
    iface->get_extents = lumarow_component_get_extents;
    iface->contains = lumarow_component_contains;
    iface->ref_accessible_at_point = lumarow_component_ref_accessible_at_point;
    iface->get_layer = lumarow_component_get_layer;
}

// ---- AtkAction: the default action presses the node -------------------------

namespace {

bool Pressable(const LumarowAccessible* self) {
    return self->frame != nullptr && self->index >= 0 && self->frame->now.nodes[self->index].pressable;
}

}  // namespace

static gint lumarow_action_get_n_actions(AtkAction* action) { return Pressable(Of(action)) ? 1 : 0; }

static gboolean lumarow_action_do_action(AtkAction* action, gint i) {
    const LumarowAccessible* self = Of(action);
    if (i != 0 || !Pressable(self)) return FALSE;
    Reg().host.press(self->frame->window, static_cast<size_t>(self->index));
    return TRUE;
}

static const gchar* lumarow_action_get_name(AtkAction* action, gint i) {
    return i == 0 && Pressable(Of(action)) ? "click" : nullptr;
}

static void lumarow_action_init(AtkActionIface* iface) {
    iface->get_n_actions = lumarow_action_get_n_actions;
    iface->do_action = lumarow_action_do_action;
    iface->get_name = lumarow_action_get_name;
}

// ---- AtkTable and AtkTableCell ----------------------------------------------

namespace {

const ShellAccessNode* NodeOf(gpointer object) {
    const LumarowAccessible* self = Of(object);
    if (self->frame == nullptr || self->index < 0) return nullptr;
    return &self->frame->now.nodes[self->index];
}

// The table's child at (row, column), as its position among the children.
gint CellPosition(AtkTable* table, gint row, gint column) {
    const LumarowAccessible* self = Of(table);
    if (self->frame == nullptr) return -1;
    self->frame->Read();
    const std::vector<int>& cells = self->frame->now.ChildrenOf(self->index);
    for (size_t i = 0; i < cells.size(); ++i) {
        const ShellAccessNode& cell = self->frame->now.nodes[cells[i]];
        if (cell.row == row && cell.column == column) return static_cast<gint>(i);
    }
    return -1;
}

const ShellAccessNode* CellAt(AtkTable* table, gint position) {
    const LumarowAccessible* self = Of(table);
    if (self->frame == nullptr || position < 0) return nullptr;
    self->frame->Read();
    const std::vector<int>& cells = self->frame->now.ChildrenOf(self->index);
    if (static_cast<size_t>(position) >= cells.size()) return nullptr;
    return &self->frame->now.nodes[cells[position]];
}

}  // namespace

static AtkObject* lumarow_table_ref_at(AtkTable* table, gint row, gint column) {
    return lumarow_accessible_ref_child(ATK_OBJECT(table), CellPosition(table, row, column));
}

static gint lumarow_table_get_index_at(AtkTable* table, gint row, gint column) {
    return CellPosition(table, row, column);
}

static gint lumarow_table_get_row_at_index(AtkTable* table, gint position) {
    const ShellAccessNode* cell = CellAt(table, position);
    return cell ? cell->row : -1;
}

static gint lumarow_table_get_column_at_index(AtkTable* table, gint position) {
    const ShellAccessNode* cell = CellAt(table, position);
    return cell ? cell->column : -1;
}

static gint lumarow_table_get_n_rows(AtkTable* table) {
    const ShellAccessNode* node = NodeOf(table);
    return node ? node->rows : 0;
}

static gint lumarow_table_get_n_columns(AtkTable* table) {
    const ShellAccessNode* node = NodeOf(table);
    return node ? node->columns : 0;
}

static void lumarow_table_iface_init(AtkTableIface* iface) {
    iface->ref_at = lumarow_table_ref_at;
    iface->get_index_at = lumarow_table_get_index_at;
    iface->get_row_at_index = lumarow_table_get_row_at_index;
    iface->get_column_at_index = lumarow_table_get_column_at_index;
    iface->get_n_rows = lumarow_table_get_n_rows;
    iface->get_n_columns = lumarow_table_get_n_columns;
}

static void lumarow_table_init(LumarowTable*) {}
static void lumarow_table_class_init(LumarowTableClass*) {}

static gboolean lumarow_cell_get_position(AtkTableCell* cell, gint* row, gint* column) {
    const ShellAccessNode* node = NodeOf(cell);
    if (node == nullptr) return FALSE;
    if (row) *row = node->row;
    if (column) *column = node->column;
    return TRUE;
}

static gboolean lumarow_cell_get_row_column_span(AtkTableCell* cell, gint* row, gint* column,
                                                 gint* rowSpan, gint* columnSpan) {
    if (rowSpan) *rowSpan = 1;
    if (columnSpan) *columnSpan = 1;
    return lumarow_cell_get_position(cell, row, column);
}

static gint lumarow_cell_get_span(AtkTableCell*) { return 1; }

static AtkObject* lumarow_cell_get_table(AtkTableCell* cell) {
    AtkObject* table = atk_object_get_parent(ATK_OBJECT(cell));
    return table && NodeOf(cell) ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

static void lumarow_cell_iface_init(AtkTableCellIface* iface) {
    iface->get_position = lumarow_cell_get_position;
    iface->get_row_column_span = lumarow_cell_get_row_column_span;
    iface->get_column_span = lumarow_cell_get_span;
    iface->get_row_span = lumarow_cell_get_span;
    iface->get_table = lumarow_cell_get_table;
}

static void lumarow_cell_init(LumarowCell*) {}
static void lumarow_cell_class_init(LumarowCellClass*) {}
static void lumarow_frame_init(LumarowFrame*) {}
static void lumarow_frame_class_init(LumarowFrameClass*) {}

// ---- The application --------------------------------------------------------

static gint lumarow_app_get_n_children(AtkObject*) { return static_cast<gint>(Reg().frames.size()); }

static AtkObject* lumarow_app_ref_child(AtkObject*, gint i) {
    const auto& frames = Reg().frames;
    if (i < 0 || static_cast<size_t>(i) >= frames.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(FrameObject(*frames[i])));
}

static void lumarow_app_init(LumarowApp*) {}

static void lumarow_app_class_init(LumarowAppClass* klass) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = lumarow_app_get_n_children;
    atk->ref_child = lumarow_app_ref_child;
}

namespace {

AtkObject* Root() {
    Registry& reg = Reg();
    if (reg.root == nullptr) {
        reg.root = ATK_OBJECT(g_object_new(lumarow_app_get_type(), nullptr));
        atk_object_set_role(reg.root, ATK_ROLE_APPLICATION);
        atk_object_set_name(reg.root, reg.programName.c_str());
    }
    return reg.root;
}

}  // namespace

// A frame's object, made when the bridge first comes to it.
static AtkObject* FrameObject(FrameAccess& access) {
    if (access.object == nullptr) {
        access.object = NewAccessible(lumarow_frame_get_type(), &access, -1);
        atk_object_set_role(access.object, ATK_ROLE_FRAME);
        const char* title = access.frame->label();
        atk_object_set_name(access.object, title != nullptr ? title : "");
        atk_object_set_parent(access.object, Root());
        access.active = HasFocus(access.frame);
    }
    return access.object;
}

namespace {

const gchar* ToolkitName() { return "FLTK"; }

const gchar* ToolkitVersion() {
    static const std::string version = std::to_string(FL_MAJOR_VERSION) + "." +
                                       std::to_string(FL_MINOR_VERSION) + "." +
                                       std::to_string(FL_PATCH_VERSION);
    return version.c_str();
}

bool Start(const AtkHost& host, const char* programName) {
    Registry& reg = Reg();
    reg.host = host;
    reg.programName = programName != nullptr ? programName : "";
    // The bridge asks ATK's utility class for the root and the toolkit.
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    // Without an accessibility bus (no session bus) there is no one to serve.
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return false;
    reg.serving = StartGlibInFltk();
    return reg.serving;
}

// Screen readers follow the active window: each frame tells when it gains
// or loses the keyboard (FLTK has handled the focus events by now).
void TellActivation() {
    for (auto& access : Reg().frames) {
        const bool active = HasFocus(access->frame);
        if (access->object == nullptr || active == access->active) continue;
        access->active = active;
        atk_object_notify_state_change(access->object, ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(access->object, active ? "activate" : "deactivate");
    }
}

void Serve() {
    if (!Reg().serving) return;
    TellActivation();
    CatchUpGlibInFltk();
}

void AddFrame(const AtkFrame& frame) {
    Registry& reg = Reg();
    auto access = std::make_unique<FrameAccess>();
    access->window = frame.window;
    access->frame = frame.frame;
    access->client = frame.client;
    access->scale = frame.scale;
    reg.frames.push_back(std::move(access));
    // Before the bridge asks for the root, no object exists to tell of it.
    if (reg.root == nullptr) return;
    const auto index = static_cast<guint>(reg.frames.size() - 1);
    g_signal_emit_by_name(reg.root, "children-changed::add", index, FrameObject(*reg.frames.back()));
}

void RemoveFrame(LayerWindow* window) {
    auto& frames = Reg().frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        FrameAccess& access = *frames[i];
        if (access.window != window) continue;
        access.Drop();
        if (access.object != nullptr) {
            g_signal_emit_by_name(Root(), "children-changed::remove", static_cast<guint>(i), access.object);
            MakeDefunct(access.object);
        }
        frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void Changed(LayerWindow* window) {
    FrameAccess* frame = FindFrame(window);
    // Only what a client has read has news to tell.
    if (frame != nullptr && frame->read) frame->Refresh(true);
}

}  // namespace

extern "C" const AtkModule* LumarowAtkModule() {
    static const AtkModule module{Start, AddFrame, RemoveFrame, Changed, Serve};
    return &module;
}
