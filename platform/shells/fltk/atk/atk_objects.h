// The module's GObject types and what they share: one object per frame
// (index -1) and per node of its description, whose parent is the frame or
// the node's parent node, and the application above the frames. The
// table's type adds AtkTable, a cell's AtkTableCell, a frame's AtkWindow;
// every one has AtkComponent and AtkAction. An object that outlives its
// frame or its description (a client may still hold it) is defunct: it
// answers with nothing and says so in its state.
#pragma once

#include <atk/atk.h>

#include <vector>

#include "platform/shells/fltk/atk/atk_module.h"
#include "platform/shell.h"

struct FrameAccess;

struct LumarowAccessible {
    AtkObject parent;
    FrameAccess* frame;  // null once defunct
    int index;
};

G_BEGIN_DECLS
GType lumarow_accessible_get_type();
GType lumarow_table_get_type();
GType lumarow_cell_get_type();
GType lumarow_frame_get_type();
GType lumarow_app_get_type();
G_END_DECLS

inline LumarowAccessible* Of(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, lumarow_accessible_get_type(), LumarowAccessible);
}

// A new object of a node (or of the frame, index -1), of the type for its role.
AtkObject* NewAccessible(GType type, FrameAccess* frame, int index);
AtkObject* NewNodeAccessible(ShellAccessRole role, FrameAccess* frame, int index);
// The object goes: it says so and is released.
void MakeDefunct(AtkObject* object);
// The node an object stands for; null for a frame or a defunct object.
const ShellAccessNode* NodeOf(gpointer object);

// AtkComponent's answers, shared by every type: a rectangle written to
// get_extents' out-parameters (any may be null), and the first of the
// objects whose extents hold a point (a new reference), or null.
void PutExtents(const AtkRect& r, gint* x, gint* y, gint* width, gint* height);
AtkObject* RefObjectAtPoint(const std::vector<AtkObject*>& objects, gint x, gint y, AtkCoordType type);

// The interfaces, each in its own file.
void lumarow_component_init(AtkComponentIface* iface);
void lumarow_action_init(AtkActionIface* iface);
void lumarow_table_iface_init(AtkTableIface* iface);
void lumarow_cell_iface_init(AtkTableCellIface* iface);
// The children of the application: the frames.
gint lumarow_app_get_n_children(AtkObject* object);
AtkObject* lumarow_app_ref_child(AtkObject* object, gint i);
// An object's child i, as AtkObject's ref_child.
AtkObject* lumarow_accessible_ref_child(AtkObject* object, gint i);
