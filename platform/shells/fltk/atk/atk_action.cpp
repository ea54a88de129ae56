// AtkAction: what can be pressed has one action, "click", which presses
// the node as the layer does (LayerAccessPress).
#include "platform/shells/fltk/atk/atk_frame.h"
#include "platform/shells/fltk/atk/atk_objects.h"

namespace {

bool Pressable(gpointer object) {
    const ShellAccessNode* node = NodeOf(object);
    return node != nullptr && node->pressable;
}

gint GetNActions(AtkAction* action) { return Pressable(action) ? 1 : 0; }

gboolean DoAction(AtkAction* action, gint i) {
    if (i != 0 || !Pressable(action)) return FALSE;
    const LumarowAccessible* self = Of(action);
    Reg().host.press(self->frame->window, static_cast<size_t>(self->index));
    return TRUE;
}

const gchar* GetName(AtkAction* action, gint i) { return i == 0 && Pressable(action) ? "click" : nullptr; }

}  // namespace

void lumarow_action_init(AtkActionIface* iface) {
    iface->get_n_actions = GetNActions;
    iface->do_action = DoAction;
    iface->get_name = GetName;
}
