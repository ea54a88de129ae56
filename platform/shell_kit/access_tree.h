// A window's description for assistive technology as every shell walks it:
// each node's children and place among them, the node at a point, and a
// node's rectangle at the window's whole-number scale. Shell-side, like the
// rest of the kit: it needs nothing of the layer but the boundary.
#pragma once

#include <vector>

#include "platform/shell.h"

// The children of every node of a description, in order. A node whose
// parent does not come before it hangs on the client area.
class AccessChildren {
public:
    AccessChildren() = default;
    explicit AccessChildren(const ShellAccessTree& tree);

    // The children of `node`; -1: the client area's, the top-level nodes.
    // Empty for a node out of range.
    const std::vector<int>& Of(int node) const;
    // The node's parent (-1: the client area) and its place among the
    // parent's children; -1 and -1 for a node out of range.
    int ParentOf(int node) const;
    int IndexInParent(int node) const;

private:
    std::vector<std::vector<int>> lists_;  // the client area's last
    std::vector<int> parents_;
};

// The innermost node whose rectangle holds the client point (x, y), in the
// layer's pixels; -1 for none.
int AccessNodeAt(const ShellAccessTree& tree, int x, int y);

// A rectangle of the layer's client pixels as the shell shows it at the
// whole-number scale k, from the client area's corner.
ShellRect ScaledRect(const ShellRect& rect, int k);
