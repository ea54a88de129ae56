// The shell kit's walk of a description: children in order (a parent that
// does not come first means the client area), places among siblings, the
// innermost node at a point, and rectangles at a whole-number scale.
#include <gtest/gtest.h>

#include <vector>

#include "platform/shell_kit/access_tree.h"

namespace {

// A table of two cells, a group of one button, and a node naming a parent
// after itself.
const ShellAccessNode kNodes[] = {
    {.role = ShellAccessRole::Table, .rect = {10, 10, 30, 20}},
    {.role = ShellAccessRole::Cell, .rect = {10, 10, 20, 20}, .parent = 0},
    {.role = ShellAccessRole::Cell, .rect = {20, 10, 30, 20}, .parent = 0},
    {.role = ShellAccessRole::Group, .rect = {40, 10, 60, 30}},
    {.role = ShellAccessRole::RadioButton, .rect = {40, 10, 60, 20}, .parent = 3},
    {.role = ShellAccessRole::Label, .rect = {0, 40, 10, 50}, .parent = 7},
};
const ShellAccessTree kTree{kNodes, std::size(kNodes)};

TEST(AccessTree, ChildrenParentsAndPlaces) {
    const AccessChildren children(kTree);
    EXPECT_EQ(children.Of(-1), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(children.Of(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(children.Of(3), (std::vector<int>{4}));
    EXPECT_TRUE(children.Of(1).empty());
    EXPECT_TRUE(children.Of(6).empty());
    EXPECT_EQ(children.ParentOf(2), 0);
    EXPECT_EQ(children.ParentOf(5), -1);
    EXPECT_EQ(children.IndexInParent(2), 1);
    EXPECT_EQ(children.IndexInParent(5), 2);
    EXPECT_EQ(children.IndexInParent(6), -1);
    EXPECT_TRUE(AccessChildren().Of(-1).empty());
}

TEST(AccessTree, TheInnermostNodeAtAPoint) {
    const struct {
        int x, y, node;
    } cases[] = {{10, 10, 1}, {29, 19, 2}, {30, 15, -1}, {50, 25, 3}, {50, 15, 4}, {5, 5, -1}};
    for (const auto& c : cases) EXPECT_EQ(AccessNodeAt(kTree, c.x, c.y), c.node) << c.x << "," << c.y;
}

TEST(AccessTree, RectanglesAtTheScale) {
    const ShellRect r = ScaledRect({3, 4, 10, 12}, 3);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 36);
}

}  // namespace
