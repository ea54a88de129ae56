// Descriptions for assistive technology: the program's describer, each read
// window's description kept from the first time a shell asks, the changes
// told to the shell after input, and presses turned into mouse input.
#include "platform/boundary/access.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/window/window_registry.h"
#include "platform/window/wnd.h"

namespace {

// Constant-initialised, so a describer set by another file's static
// initialiser is never overwritten.
AccessDescriber g_describer = nullptr;

struct ReadWindow {
    CWnd* window;
    AccessDescription description;
    // The node of `description` that the input pressed since the shell was
    // last told; -1 for none.
    int pressed = -1;
};
// Only windows whose description a shell has read; each entry stays at its
// address while the window lives, as the trees handed out point into it.
std::vector<std::unique_ptr<ReadWindow>> g_read;

ReadWindow* FindRead(const CWnd* window) {
    for (auto& entry : g_read)
        if (entry->window == window) return entry.get();
    return nullptr;
}

AccessDescription Describe(const CWnd& window) {
    AccessDescription description;
    if (g_describer == nullptr || !g_describer(window, description)) return AccessDescription{};
    return description;
}

bool SameRect(const ShellRect& a, const ShellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Inside(const ShellRect& r, CPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The innermost pressable node at `point`; -1 for none.
int PressableAt(const AccessDescription& d, CPoint point) {
    int found = -1;
    for (size_t i = 0; i < d.Size(); ++i)
        if (d.Node(i).pressable && Inside(d.Node(i).rect, point)) found = static_cast<int>(i);
    return found;
}

// A node's parent; a parent that does not come before it means the client
// area.
int ParentOf(const AccessDescription& d, size_t i) {
    const int parent = d.Node(i).parent;
    return parent >= 0 && static_cast<size_t>(parent) < i ? parent : -1;
}

// Each node's children in order, the client area's (-1) last.
std::vector<std::vector<int>> ChildLists(const AccessDescription& d) {
    std::vector<std::vector<int>> lists(d.Size() + 1);
    for (size_t i = 0; i < d.Size(); ++i) {
        const int parent = ParentOf(d, i);
        lists[parent < 0 ? d.Size() : static_cast<size_t>(parent)].push_back(static_cast<int>(i));
    }
    return lists;
}

// Nodes that can stand for each other among their siblings.
bool SamePlace(const ShellAccessNode& a, const ShellAccessNode& b) {
    return a.role == b.role && a.row == b.row && a.column == b.column;
}

bool SameContent(const AccessDescription& a, size_t i, const AccessDescription& b, size_t j) {
    const ShellAccessNode& x = a.Node(i);
    const ShellAccessNode& y = b.Node(j);
    return a.Name(i) == b.Name(j) && x.checked == y.checked && x.pressable == y.pressable &&
           x.rows == y.rows && x.columns == y.columns && x.news == y.news && SameRect(x.rect, y.rect);
}

// Pairs the nodes of two descriptions that stand in the same place: down
// the same path, among their siblings the same run from the first or from
// the last. Where siblings came or went between the runs, their parent's
// children are restructured; a table of another shape has all new cells.
class Pairing {
public:
    Pairing(const AccessDescription& was, const AccessDescription& now)
        : was_(was), now_(now), wasLists_(ChildLists(was)), nowLists_(ChildLists(now)),
          previous_(now.Size(), -1) {
        Match(-1, -1);
        std::sort(restructured_.begin(), restructured_.end());
    }
    std::vector<int>& Previous() { return previous_; }
    std::vector<int>& Restructured() { return restructured_; }

private:
    const std::vector<int>& Children(const std::vector<std::vector<int>>& lists, int node) const {
        return lists[node < 0 ? lists.size() - 1 : static_cast<size_t>(node)];
    }

    void Match(int o, int n) {
        const std::vector<int>& a = Children(wasLists_, o);
        const std::vector<int>& b = Children(nowLists_, n);
        const bool regrid = o >= 0 && (was_.Node(o).rows != now_.Node(n).rows ||
                                       was_.Node(o).columns != now_.Node(n).columns);
        size_t head = 0, tail = 0;
        if (!regrid) {
            auto same = [&](size_t i, size_t j) { return SamePlace(was_.Node(a[i]), now_.Node(b[j])); };
            while (head < a.size() && head < b.size() && same(head, head)) ++head;
            while (tail < a.size() - head && tail < b.size() - head &&
                   same(a.size() - 1 - tail, b.size() - 1 - tail))
                ++tail;
        }
        if (head + tail != a.size() || head + tail != b.size()) restructured_.push_back(n);
        for (size_t i = 0; i < head; ++i) Pair(a[i], b[i]);
        for (size_t i = 1; i <= tail; ++i) Pair(a[a.size() - i], b[b.size() - i]);
    }

    void Pair(int o, int n) {
        previous_[static_cast<size_t>(n)] = o;
        Match(o, n);
    }

    const AccessDescription& was_;
    const AccessDescription& now_;
    const std::vector<std::vector<int>> wasLists_, nowLists_;
    std::vector<int> previous_;
    std::vector<int> restructured_;
};

// What changed between two descriptions of a window.
struct Change {
    std::vector<int> previous;
    std::vector<int> restructured;
    std::vector<size_t> changed;
    int pressed = -1;
    std::vector<size_t> announced;  // nodes whose names are announced

    bool Empty() const { return restructured.empty() && changed.empty() && pressed < 0; }
};

// A news node is announced when it comes, or changes into its news.
bool IsNews(const AccessDescription& was, int o, const AccessDescription& now, size_t n) {
    if (!now.Node(n).news) return false;
    if (o < 0) return true;
    return !was.Node(static_cast<size_t>(o)).news || was.Name(static_cast<size_t>(o)) != now.Name(n);
}

Change Compare(const AccessDescription& was, int pressedBefore, const AccessDescription& now) {
    Pairing pairing(was, now);
    Change change;
    change.previous = std::move(pairing.Previous());
    change.restructured = std::move(pairing.Restructured());
    for (size_t n = 0; n < now.Size(); ++n) {
        const int o = change.previous[n];
        if (o >= 0 && o == pressedBefore) change.pressed = static_cast<int>(n);
        if (o >= 0 && !SameContent(was, static_cast<size_t>(o), now, n)) change.changed.push_back(n);
    }
    for (size_t n = 0; n < now.Size(); ++n)
        if (static_cast<int>(n) != change.pressed && IsNews(was, change.previous[n], now, n))
            change.announced.push_back(n);
    return change;
}

}  // namespace

int AccessDescription::Add(const ShellAccessNode& node, std::string name) {
    nodes_.push_back(node);
    names_.push_back(std::move(name));
    return static_cast<int>(nodes_.size() - 1);
}

ShellAccessTree AccessDescription::Tree() {
    // The names' addresses are fixed only now that nothing more is added.
    for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i].name = names_[i].c_str();
    return ShellAccessTree{nodes_.data(), nodes_.size()};
}

AccessDescriber SetAccessDescriber(AccessDescriber describer) {
    return std::exchange(g_describer, describer);
}

ShellAccessTree LayerAccessTree(LayerWindow* window) {
    CWnd* wnd = FromLayerWindow(window);
    if (wnd == nullptr) return ShellAccessTree{};
    ReadWindow* read = FindRead(wnd);
    if (read == nullptr) {
        g_read.push_back(std::make_unique<ReadWindow>(ReadWindow{wnd, Describe(*wnd)}));
        read = g_read.back().get();
    }
    return read->description.Tree();
}

void LayerAccessPress(LayerWindow* window, size_t index) {
    CWnd* wnd = FromLayerWindow(window);
    ReadWindow* read = wnd != nullptr ? FindRead(wnd) : nullptr;
    if (read == nullptr || index >= read->description.Size() || wnd->HasModalBox()) return;
    const ShellAccessNode& node = read->description.Node(index);
    if (!node.pressable) return;
    const int x = (node.rect.left + node.rect.right) / 2;
    const int y = (node.rect.top + node.rect.bottom) / 2;
    LayerMouseDown(window, ShellButton::Left, x, y);
    LayerMouseUp(window, ShellButton::Left, x, y);
    // The node itself, should another pressable node overlap its centre.
    read->pressed = static_cast<int>(index);
}

void NoteAccessMouseDown(const CWnd* window, bool left, CPoint point) {
    if (ReadWindow* read = FindRead(window))
        read->pressed = left ? PressableAt(read->description, point) : -1;
}

void AnnounceAccessChanges() {
    Shell* shell = CurrentShell();
    for (size_t w = 0; w < g_read.size(); ++w) {
        ReadWindow& read = *g_read[w];
        AccessDescription now = Describe(*read.window);
        const Change change = Compare(read.description, read.pressed, now);
        read.description = std::move(now);
        read.pressed = -1;
        if (shell == nullptr || change.Empty()) continue;
        std::vector<const char*> announcements;
        for (size_t n : change.announced) announcements.push_back(read.description.Name(n).c_str());
        shell->AccessChanged(ToLayerWindow(read.window),
                             ShellAccessChange{change.previous.data(), change.previous.size(),
                                               change.restructured.data(), change.restructured.size(),
                                               change.changed.data(), change.changed.size(),
                                               change.pressed, announcements.data(),
                                               announcements.size()});
    }
}

void ForgetAccessDescription(const CWnd* window) {
    std::erase_if(g_read, [window](const auto& entry) { return entry->window == window; });
}
