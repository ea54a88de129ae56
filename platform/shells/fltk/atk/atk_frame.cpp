// A frame's objects: the description read and read again, an object kept
// where its node keeps its place, the changes told as ATK's signals.
#include "platform/shells/fltk/atk/atk_frame.h"

#include "platform/shells/fltk/atk/atk_menu.h"
#include "platform/shells/fltk/atk/atk_objects.h"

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
        // ATK tells no first description: an empty one now, so that every
        // later one (FrameAccess::Announce) is told.
        atk_object_set_description(access.object, "");
        // Not active until told: a window that already has the keyboard
        // when the module loads is activated at the next serve, which is
        // what screen readers follow.
        access.active = false;
        if (access.menu != nullptr && access.menu->popupCount > 0)
            access.menuBar = NewMenuBar(&access, *access.menu);
    }
    return access.object;
}

namespace {

Description Copy(const ShellAccessTree& tree) {
    Description d;
    const size_t n = tree.nodes == nullptr ? 0 : tree.count;
    d.nodes.assign(tree.nodes, tree.nodes + n);
    for (ShellAccessNode& node : d.nodes) {
        d.names.emplace_back(node.name != nullptr ? node.name : "");
        node.name = nullptr;
    }
    d.children = AccessChildren(ShellAccessTree{d.nodes.data(), n});
    return d;
}

bool SameRect(const ShellRect& a, const ShellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Which old nodes live on, and as which new node: the inverse of previous.
std::vector<int> Successors(const std::vector<int>& previous, size_t oldCount) {
    std::vector<int> next(oldCount, -1);
    for (size_t i = 0; i < previous.size(); ++i) {
        const int p = previous[i];
        if (p >= 0 && static_cast<size_t>(p) < oldCount && next[p] < 0) next[p] = static_cast<int>(i);
    }
    return next;
}

}  // namespace

void FrameAccess::Read() {
    if (read) return;
    read = true;
    now = Copy(Reg().host.tree(window));
    AtkObject* frameObject = FrameObject(*this);
    objects.assign(now.nodes.size(), nullptr);
    for (size_t i = 0; i < now.nodes.size(); ++i) {
        objects[i] = NewNodeAccessible(now.nodes[i].role, this, static_cast<int>(i));
        atk_object_set_name(objects[i], now.names[i].c_str());
        const int parent = now.children.ParentOf(static_cast<int>(i));
        atk_object_set_parent(objects[i], parent < 0 ? frameObject : objects[parent]);
    }
}

// The layer's record of a change, told as ATK's signals: the children that
// went, then the new names, states and places of the nodes that stayed,
// then the children that came, and what to say: the pressed node as it is
// now, then the layer's announcements.
void FrameAccess::Apply(const ShellAccessChange& change) {
    Description next = Copy(Reg().host.tree(window));
    // A record that does not fit the description (it cannot, from the
    // layer) is taken as all things new.
    std::vector<int> previous(next.nodes.size(), -1), restructured{-1};
    if (change.previous != nullptr && change.count == next.nodes.size()) {
        previous.assign(change.previous, change.previous + change.count);
        restructured.clear();
        for (size_t r = 0; r < change.restructuredCount; ++r)
            if (change.restructured[r] < static_cast<int>(previous.size())) restructured.push_back(change.restructured[r]);
    }
    for (int& p : previous)
        if (p >= static_cast<int>(now.nodes.size())) p = -1;
    const std::vector<int> successor = Successors(previous, now.nodes.size());
    TellGone(restructured, previous, successor);
    const Description before = std::move(now);
    now = std::move(next);
    MoveObjects(successor);
    for (size_t c = 0; c < change.changedCount; ++c) {
        const size_t i = change.changed[c];
        if (i < now.nodes.size() && previous[i] >= 0)
            TellChanged(i, before.nodes[previous[i]], before.names[previous[i]]);
    }
    TellCame(restructured, previous);
    std::vector<std::string> say;
    if (change.pressed >= 0 && static_cast<size_t>(change.pressed) < now.nodes.size())
        say.push_back(PressedText(static_cast<size_t>(change.pressed)));
    for (size_t i = 0; i < change.announcementCount; ++i)
        if (change.announcements[i] != nullptr && *change.announcements[i] != '\0')
            say.emplace_back(change.announcements[i]);
    Announce(say);
}

// The children that went from each restructured node, told while the old
// description still answers for them. A frame's nodes follow its menu bar.
void FrameAccess::TellGone(const std::vector<int>& restructured, const std::vector<int>& previous,
                           const std::vector<int>& successor) {
    for (const int parent : restructured) {
        const int was = parent < 0 ? -1 : previous[parent];
        if (parent >= 0 && was < 0) continue;  // new itself: nothing of it was told
        const std::vector<int>& gone = now.ChildrenOf(was);
        for (size_t i = gone.size(); i-- > 0;)
            if (successor[gone[i]] < 0)
                g_signal_emit_by_name(was < 0 ? FrameObject(*this) : objects[was], "children-changed::remove",
                                      static_cast<guint>(i + (was < 0 ? TopOffset() : 0)), objects[gone[i]]);
    }
}

// Kept objects move to their nodes' new places, new nodes get objects, and
// the objects of nodes that went are defunct.
void FrameAccess::MoveObjects(const std::vector<int>& successor) {
    std::vector<AtkObject*> old = std::move(objects);
    objects.assign(now.nodes.size(), nullptr);
    for (size_t o = 0; o < old.size(); ++o) {
        if (successor[o] < 0) continue;
        objects[successor[o]] = old[o];
        Of(old[o])->index = successor[o];
    }
    for (size_t i = 0; i < now.nodes.size(); ++i) {
        if (objects[i] != nullptr) continue;
        objects[i] = NewNodeAccessible(now.nodes[i].role, this, static_cast<int>(i));
        atk_object_set_name(objects[i], now.names[i].c_str());
    }
    for (size_t i = 0; i < now.nodes.size(); ++i) {
        const int parent = now.children.ParentOf(static_cast<int>(i));
        if (atk_object_get_parent(objects[i]) == nullptr)
            atk_object_set_parent(objects[i], parent < 0 ? FrameObject(*this) : objects[parent]);
    }
    for (size_t o = 0; o < old.size(); ++o)
        if (successor[o] < 0) MakeDefunct(old[o]);
}

// The new children of each restructured node.
void FrameAccess::TellCame(const std::vector<int>& restructured, const std::vector<int>& previous) {
    for (const int parent : restructured) {
        const std::vector<int>& came = now.ChildrenOf(parent);
        for (size_t i = 0; i < came.size(); ++i)
            if (previous[came[i]] < 0)
                g_signal_emit_by_name(parent < 0 ? FrameObject(*this) : objects[parent], "children-changed::add",
                                      static_cast<guint>(i + (parent < 0 ? TopOffset() : 0)), objects[came[i]]);
    }
}

// What a press did to its node: a cell's name is its content; an option
// says that it is on ("selected", as Orca says of radio buttons).
std::string FrameAccess::PressedText(size_t index) const {
    const ShellAccessNode& node = now.nodes[index];
    if (node.role == ShellAccessRole::RadioButton && node.checked) return now.names[index] + " selected";
    return now.names[index];
}

// A node that stayed: its new name, checked state or place.
void FrameAccess::TellChanged(size_t i, const ShellAccessNode& was, const std::string& wasName) {
    const ShellAccessNode& node = now.nodes[i];
    if (wasName != now.names[i]) atk_object_set_name(objects[i], now.names[i].c_str());
    if (was.checked != node.checked) atk_object_notify_state_change(objects[i], ATK_STATE_CHECKED, node.checked);
    if (!SameRect(was.rect, node.rect)) {
        AtkRectangle bounds{};
        atk_component_get_extents(ATK_COMPONENT(objects[i]), &bounds.x, &bounds.y, &bounds.width,
                                  &bounds.height, ATK_XY_SCREEN);
        g_signal_emit_by_name(objects[i], "bounds-changed", &bounds);
    }
}

// What to say, politely and in order. Orca 43 has no ear for AT-SPI's
// announcement event, and the focus is no channel for it either: when a
// real click (its own flat-review click is one) pressed the node, Orca
// takes the clicked object as its focus without a word, and then ignores
// the focus event. What it does speak, after whatever it is saying (it
// queues speech), is a new description of the object it follows, which is
// the active window. So each text is the frame's description in turn, and
// the description goes back to empty: the tree keeps no old news.
void FrameAccess::Announce(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    AtkObject* frameObject = FrameObject(*this);
    for (const std::string& text : texts) atk_object_set_description(frameObject, text.c_str());
    atk_object_set_description(frameObject, "");
}

void FrameAccess::Drop() {
    if (menuBar != nullptr) DropMenuBar(menuBar);
    menuBar = nullptr;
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
