// Descriptions for assistive technology: the program's describer, each read
// window's description kept from the first time a shell asks, the changes
// told to the shell after input, and presses turned into mouse input.
#include "platform/access.h"

#include <memory>
#include <utility>

#include "platform/window_registry.h"
#include "platform/wnd.h"

namespace {

// Constant-initialised, so a describer set by another file's static
// initialiser is never overwritten.
AccessDescriber g_describer = nullptr;

struct ReadWindow {
    CWnd* window;
    AccessDescription description;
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

// Nodes that stand in the same place of the structure.
bool SameShape(const ShellAccessNode& a, const ShellAccessNode& b) {
    return a.role == b.role && a.parent == b.parent && a.rows == b.rows &&
           a.columns == b.columns && a.row == b.row && a.column == b.column;
}

bool SameShape(const AccessDescription& a, const AccessDescription& b) {
    if (a.Size() != b.Size()) return false;
    for (size_t i = 0; i < a.Size(); ++i)
        if (!SameShape(a.Node(i), b.Node(i))) return false;
    return true;
}

bool SameContent(const AccessDescription& a, const AccessDescription& b, size_t i) {
    const ShellAccessNode& x = a.Node(i);
    const ShellAccessNode& y = b.Node(i);
    return a.Name(i) == b.Name(i) && x.checked == y.checked && x.pressable == y.pressable &&
           SameRect(x.rect, y.rect);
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
    const CWnd* wnd = FromLayerWindow(window);
    const ReadWindow* read = wnd != nullptr ? FindRead(wnd) : nullptr;
    if (read == nullptr || index >= read->description.Size()) return;
    const ShellAccessNode& node = read->description.Node(index);
    if (!node.pressable) return;
    const int x = (node.rect.left + node.rect.right) / 2;
    const int y = (node.rect.top + node.rect.bottom) / 2;
    LayerMouseDown(window, ShellButton::Left, x, y);
    LayerMouseUp(window, ShellButton::Left, x, y);
}

void AnnounceAccessChanges() {
    Shell* shell = CurrentShell();
    for (size_t w = 0; w < g_read.size(); ++w) {
        ReadWindow& read = *g_read[w];
        AccessDescription now = Describe(*read.window);
        const bool restructured = !SameShape(read.description, now);
        std::vector<size_t> changed;
        if (!restructured)
            for (size_t i = 0; i < now.Size(); ++i)
                if (!SameContent(read.description, now, i)) changed.push_back(i);
        read.description = std::move(now);
        if (shell != nullptr && (restructured || !changed.empty()))
            shell->AccessChanged(ToLayerWindow(read.window), restructured,
                                 changed.data(), changed.size());
    }
}

void ForgetAccessDescription(const CWnd* window) {
    std::erase_if(g_read, [window](const auto& entry) { return entry->window == window; });
}
