// AtkComponent: where each object stands on the screen, in the window or
// in its parent, and which child lies under a point.
#include "platform/shells/fltk/atk/atk_frame.h"
#include "platform/shells/fltk/atk/atk_objects.h"

#include <vector>

namespace {

// An object's box in the given coordinates; false when it is defunct.
bool BoxIn(LumarowAccessible* object, AtkCoordType type, Box* box) {
    const FrameAccess* frame = object->frame;
    if (frame == nullptr) return false;
    *box = frame->BoxOf(object->index);
    const bool onScreen = type == ATK_XY_SCREEN || (type == ATK_XY_PARENT && object->index < 0);
    if (onScreen) {
        // The application has no place: the frame's parent is the screen.
        const AtkFramePlace place = frame->Place();
        box->x += place.x;
        box->y += place.y;
    } else if (type == ATK_XY_PARENT) {
        const Box parent = frame->BoxOf(frame->now.children.ParentOf(object->index));
        box->x -= parent.x;
        box->y -= parent.y;
    }
    return true;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    Box box;
    if (!BoxIn(Of(component), type, &box)) box = Box{-1, -1, -1, -1};
    PutExtents(AtkRect{box.x, box.y, box.w, box.h}, x, y, width, height);
}

gboolean Contains(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    Box box;
    return BoxIn(Of(component), type, &box) && x >= box.x && y >= box.y && x < box.x + box.w &&
           y < box.y + box.h;
}

// The child under the point, or none.
AtkObject* RefAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType type) {
    const LumarowAccessible* self = Of(component);
    FrameAccess* frame = self->frame;
    if (frame == nullptr) return nullptr;
    frame->Read();
    std::vector<AtkObject*> children;
    if (self->index < 0 && frame->menuBar != nullptr) children.push_back(frame->menuBar);
    for (int child : frame->now.ChildrenOf(self->index)) children.push_back(frame->objects[child]);
    return RefObjectAtPoint(children, x, y, type);
}

AtkLayer GetLayer(AtkComponent* component) {
    return Of(component)->index < 0 ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

}  // namespace

void lumarow_component_init(AtkComponentIface* iface) {
    iface->get_extents = GetExtents;
    iface->contains = Contains;
    iface->ref_accessible_at_point = RefAccessibleAtPoint;
    iface->get_layer = GetLayer;
}
