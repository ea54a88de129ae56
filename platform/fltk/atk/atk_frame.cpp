// A frame's objects: the description read and read again, an object kept
// where its node keeps its place, the changes told as ATK's signals.
#include "platform/fltk/atk/atk_frame.h"

#include "platform/fltk/atk/atk_objects.h"

Registry& Reg() {
    static Registry registry;
    return registry;
}

FrameAccess* FindFrame(LayerWindow* window) {
    for (auto& f : Reg().frames)
        if (f->window == window) return f.get();
    return nullptr;
}

AtkObject* FrameObject(FrameAccess& access) {
    if (access.object == nullptr) {
        access.object = NewAccessible(lumarow_frame_get_type(), &access, -1);
        atk_object_set_role(access.object, ATK_ROLE_FRAME);
        atk_object_set_name(access.object, access.title.c_str());
        atk_object_set_parent(access.object, Root());
        // Not active until told: a window that already has the keyboard
        // when the module loads is activated at the next serve, which is
        // what screen readers follow.
        access.active = false;
    }
    return access.object;
}

namespace {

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

bool SameRect(const ShellRect& a, const ShellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void FrameAccess::Read() {
    if (read) return;
    read = true;
    Refresh(false);
}

// Reads the description again. An object whose node keeps its place stays,
// and tells of its new name, state or rectangle; where a node's children
// changed in number or roles (the board's size), they go and new ones come.
// `tell`: with ATK's signals (not at the first read, which answers a
// client's question).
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
        objects[i] = NewNodeAccessible(node.role, this, static_cast<int>(i));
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

AtkFramePlace FrameAccess::Place() const { return Reg().host.place(window); }

// The frame's box is the window; a node's is its client rectangle scaled
// as the client pixels are, below the menu bar.
Box FrameAccess::BoxOf(int index) const {
    const AtkFramePlace place = Place();
    if (index < 0 || static_cast<size_t>(index) >= now.nodes.size())
        return Box{0, 0, place.width, place.height};
    const int k = place.scale;
    const ShellRect& r = now.nodes[index].rect;
    return Box{place.clientX + r.left * k, place.clientY + r.top * k, (r.right - r.left) * k,
               (r.bottom - r.top) * k};
}
