// Walking a window's description: children, the node at a point, scale.
#include "platform/shell_kit/access_tree.h"

AccessChildren::AccessChildren(const ShellAccessTree& tree)
    : lists_(tree.count + 1), parents_(tree.count, -1) {
    for (size_t i = 0; i < tree.count; ++i) {
        const int parent = tree.nodes[i].parent;
        if (parent >= 0 && static_cast<size_t>(parent) < i) parents_[i] = parent;
        lists_[parents_[i] < 0 ? tree.count : static_cast<size_t>(parents_[i])].push_back(
            static_cast<int>(i));
    }
}

const std::vector<int>& AccessChildren::Of(int node) const {
    static const std::vector<int> none;
    if (lists_.empty()) return none;
    if (node < 0) return lists_.back();
    return static_cast<size_t>(node) < parents_.size() ? lists_[static_cast<size_t>(node)] : none;
}

int AccessChildren::ParentOf(int node) const {
    return node >= 0 && static_cast<size_t>(node) < parents_.size() ? parents_[static_cast<size_t>(node)]
                                                                    : -1;
}

int AccessChildren::IndexInParent(int node) const {
    if (node < 0 || static_cast<size_t>(node) >= parents_.size()) return -1;
    const std::vector<int>& siblings = Of(ParentOf(node));
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == node) return static_cast<int>(i);
    return -1;
}

int AccessNodeAt(const ShellAccessTree& tree, int x, int y) {
    // A child comes after its parent and lies within it: the last that
    // holds the point is the innermost.
    int found = -1;
    for (size_t i = 0; i < tree.count; ++i) {
        const ShellRect& r = tree.nodes[i].rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) found = static_cast<int>(i);
    }
    return found;
}

ShellRect ScaledRect(const ShellRect& rect, int k) {
    return ShellRect{rect.left * k, rect.top * k, rect.right * k, rect.bottom * k};
}
