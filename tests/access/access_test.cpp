// The game as a screen reader meets it: the description read through the
// shell's boundary after a turn, presses that play as clicks do, the
// changes the shell is told of, and nothing described before it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/boundary/access.h"
#include "tests/support/pixel_helpers.h"
#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

// A node as read, copied out of the layer's short-lived tree.
struct Node {
    ShellAccessRole role;
    std::string name;
    CRect rect;
    int parent;
    bool checked, pressable;
    int rows, columns, row, column;
};

std::vector<Node> Read(LayerWindow* window) {
    const ShellAccessTree tree = LayerAccessTree(window);
    std::vector<Node> nodes;
    for (size_t i = 0; i < tree.count; ++i) {
        const ShellAccessNode& n = tree.nodes[i];
        nodes.push_back({n.role, n.name, CRect(n.rect.left, n.rect.top, n.rect.right, n.rect.bottom),
                         n.parent, n.checked, n.pressable, n.rows, n.columns, n.row, n.column});
    }
    return nodes;
}

std::string Names(const std::vector<Node>& nodes) {
    std::string text;
    for (const Node& n : nodes) text += n.name + "\n";
    return text;
}

// The index of the node with this name; -1 when there is none.
int Find(const std::vector<Node>& nodes, const std::string& name) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string kTimes = "\xC3\x97";  // the multiplication sign in "3 × 3"

class Access : public GameTest {
protected:
    LayerWindow* Window() { return Program().MainLayerWindow(); }
    std::vector<Node> Tree() { return Read(Window()); }
    void Press(int index) {
        LayerAccessPress(Window(), static_cast<size_t>(index));
        Program().Pump();
    }
    void PressNamed(const std::string& name) {
        const int index = Find(Tree(), name);
        ASSERT_GE(index, 0) << "no node named " << name << " in\n" << Names(Tree());
        Press(index);
    }
    const std::vector<HeadlessShell::AccessRecord>& Changes() {
        return Program().Shell().AccessChanges();
    }
};

const std::string kHint = "ShortCut: Rt Mouse Button starts new game";

TEST_F(Access, AfterATurnTheBoardOptionsAndTextsAreDescribedInOrder) {
    PlayTurn(4, 0);
    const std::vector<Node> nodes = Tree();
    ASSERT_EQ(nodes.size(), 20u) << Names(nodes);

    const Node& table = nodes[0];
    EXPECT_EQ(table.role, ShellAccessRole::Table);
    EXPECT_EQ(table.name, "Board");
    EXPECT_EQ(table.rect, CRect(87, 97, 267, 277));
    EXPECT_EQ(table.parent, -1);
    EXPECT_EQ(table.rows, 3);
    EXPECT_EQ(table.columns, 3);
    EXPECT_FALSE(table.pressable);

    for (int cell = 0; cell < 9; ++cell) {
        const Node& n = nodes[1 + cell];
        const int row = cell / 3, column = cell % 3;
        const char* content = cell == 4 ? "blue" : cell == 0 ? "red" : "empty";
        EXPECT_EQ(n.role, ShellAccessRole::Cell);
        EXPECT_EQ(n.name, "Row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                              ", " + content);
        EXPECT_EQ(n.rect, CRect(87 + 60 * column, 97 + 60 * row, 147 + 60 * column, 157 + 60 * row));
        EXPECT_EQ(CPoint((n.rect.left + n.rect.right) / 2, (n.rect.top + n.rect.bottom) / 2),
                  CellCentre(3, cell));
        EXPECT_EQ(n.parent, 0);
        EXPECT_EQ(n.row, row);
        EXPECT_EQ(n.column, column);
        EXPECT_TRUE(n.pressable);
    }

    // The labels' places are the picture's own (see below).
    const CRect anywhere;
    const struct {
        ShellAccessRole role;
        std::string name;
        CRect rect;
        int parent;
        bool checked, pressable;
    } rest[] = {
        {ShellAccessRole::Group, "Opponent", {360, 36, 500, 80}, -1, false, false},
        {ShellAccessRole::RadioButton, "Random Joe", {360, 36, 500, 58}, 10, true, true},
        {ShellAccessRole::RadioButton, "Win/Lose Bob", {360, 58, 500, 80}, 10, false, true},
        {ShellAccessRole::Group, "Board size", {360, 80, 500, 120}, -1, false, false},
        {ShellAccessRole::RadioButton, "3 " + kTimes + " 3", {360, 80, 406, 120}, 13, true, true},
        {ShellAccessRole::RadioButton, "4 " + kTimes + " 4", {406, 80, 450, 120}, 13, false, true},
        {ShellAccessRole::RadioButton, "5 " + kTimes + " 5", {450, 80, 500, 120}, 13, false, true},
        {ShellAccessRole::Label, "Player", anywhere, -1, false, false},
        {ShellAccessRole::Label, "Computer", anywhere, -1, false, false},
        {ShellAccessRole::Label, kHint, anywhere, -1, false, false},
    };
    for (size_t i = 0; i < std::size(rest); ++i) {
        const Node& n = nodes[10 + i];
        SCOPED_TRACE(rest[i].name);
        EXPECT_EQ(n.role, rest[i].role);
        EXPECT_EQ(n.name, rest[i].name);
        if (rest[i].rect != anywhere) {
            EXPECT_EQ(n.rect, rest[i].rect);
        }
        EXPECT_EQ(n.parent, rest[i].parent);
        EXPECT_EQ(n.checked, rest[i].checked);
        EXPECT_EQ(n.pressable, rest[i].pressable);
    }
}

// Each label's rectangle is exactly its text's ink in the window: ink
// touches every edge, and the ring just outside is plain background.
TEST_F(Access, TheLabelsLieOnTheirTexts) {
    const Picture window = Client();
    int labels = 0;
    for (const Node& n : Tree()) {
        if (n.role != ShellAccessRole::Label) continue;
        ++labels;
        SCOPED_TRACE(n.name);
        const CRect& r = n.rect;
        ASSERT_TRUE(r.left > 0 && r.top > 0 && r.right < window.width && r.bottom < window.height);
        const uint32_t plain = window.At(r.left - 1, r.top - 1);
        int outside = 0;
        for (int x = r.left - 1; x <= r.right; ++x)
            outside += (window.At(x, r.top - 1) != plain) + (window.At(x, r.bottom) != plain);
        for (int y = r.top; y < r.bottom; ++y)
            outside += (window.At(r.left - 1, y) != plain) + (window.At(r.right, y) != plain);
        EXPECT_EQ(outside, 0);
        bool top = false, bottom = false, left = false, right = false;
        for (int x = r.left; x < r.right; ++x) {
            top |= window.At(x, r.top) != plain;
            bottom |= window.At(x, r.bottom - 1) != plain;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            left |= window.At(r.left, y) != plain;
            right |= window.At(r.right - 1, y) != plain;
        }
        EXPECT_TRUE(top && bottom && left && right);
    }
    EXPECT_EQ(labels, 3);
}

// A press is a click at the node's centre: the same cells, the same
// picture, and the same change told to the shell.
TEST_F(Access, PressingACellPlaysAsAClickThere) {
    for (int cell : {0, 4, 8}) {
        const int answer = cell == 0 ? 8 : 0;
        Start();
        Tree();
        PlayTurn(cell, answer);
        const Cells clicked = BoardCells();
        const Picture clickedPicture = Client();
        ASSERT_EQ(Changes().size(), 1u);
        const HeadlessShell::AccessRecord byClick = Changes()[0];

        Start();
        Tree();
        SteerReply(cell, answer);
        Press(1 + cell);
        EXPECT_EQ(BoardCells(), clicked) << "cell " << cell;
        EXPECT_EQ(Difference(Client(), clickedPicture), "") << "cell " << cell;
        ASSERT_EQ(Changes().size(), 1u);
        const HeadlessShell::AccessRecord& byPress = Changes()[0];
        EXPECT_EQ(byPress.changed, byClick.changed);
        EXPECT_EQ(byPress.pressed, byClick.pressed);
        EXPECT_EQ(byPress.announcements, byClick.announcements);
    }
}

// What the shell is told after each kind of input: which nodes were
// pressed and changed, whose children came or went, and what is
// announced. Indices are those of the description after the input; the
// result comes (or goes) as a node of the client area's, between the
// legend's labels and the hint's.
TEST_F(Access, EachInputIsToldAsOneChange) {
    using Moves = std::vector<std::pair<int, int>>;
    const std::vector<int> none, client{-1};
    const struct Case {
        const char* what;
        Moves before;  // turns played before the input
        std::function<void()> input;
        int pressed;
        std::vector<size_t> changed;
        std::vector<int> restructured;
        std::vector<std::string> announcements;
    } cases[] = {
        {"a turn: the pressed cell, and the computer's answer announced",
         {}, [this] { PlayTurn(4, 0); },
         5, {1, 5}, none, {"Row 1, column 1, red"}},
        {"a winning turn: the result comes and is announced",
         {{0, 3}, {1, 4}}, [this] { PlayTurn(2, -1); },
         3, {3}, client, {"You win"}},
        {"the computer wins: its piece, then the result",
         {{0, 3}, {1, 4}}, [this] { PlayTurn(8, 5); },
         9, {6, 9}, client, {"Row 2, column 3, red", "The computer wins"}},
        {"a draw", {{0, 4}, {8, 1}, {7, 6}, {2, 5}}, [this] { PlayTurn(3, -1); },
         4, {4}, client, {"Draw"}},
        {"a press after the end changes and announces nothing",
         {{0, 3}, {1, 4}, {2, -1}}, [this] { ClickCell(8); },
         9, {}, none, {}},
        {"a new game by the right button: nothing per cell, nothing pressed",
         {{0, 3}, {1, 4}, {2, -1}}, [this] { Program().RightClick(200, 200); },
         -1, {1, 2, 3, 4, 5}, client, {}},
        {"a new game by the chosen size: that option pressed",
         {{4, 0}}, [this] { Click(kSize3Point); },
         14, {1, 5}, none, {}},
        {"the other opponent: the option pressed, both options changed",
         {}, [this] { Click(kWinLoseBobPoint); },
         12, {11, 12}, none, {}},
        {"a taken cell: pressed, nothing else",
         {{4, 0}}, [this] { ClickCell(4); },
         5, {}, none, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        for (auto [user, computer] : c.before) PlayTurn(user, computer);
        const std::vector<Node> before = Tree();
        c.input();
        ASSERT_EQ(Changes().size(), 1u);
        const HeadlessShell::AccessRecord& change = Changes()[0];
        EXPECT_EQ(change.pressed, c.pressed);
        EXPECT_EQ(change.changed, c.changed);
        EXPECT_EQ(change.restructured, c.restructured);
        EXPECT_EQ(change.announcements, c.announcements);
        // Every node keeps its object, but a result that came.
        const std::vector<Node> after = Tree();
        ASSERT_EQ(change.previous.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            const int was = change.previous[i];
            if (after[i].role == ShellAccessRole::StatusBar && c.restructured == client) {
                EXPECT_EQ(was, -1);
                continue;
            }
            ASSERT_GE(was, 0) << after[i].name;
            EXPECT_EQ(before[was].role, after[i].role);
            if (after[i].role != ShellAccessRole::Cell) {
                EXPECT_EQ(before[was].name, after[i].name);
            }
        }
    }
}

// Input that presses nothing and changes nothing is not told.
TEST_F(Access, AClickBesideEveryNodeTellsNothing) {
    Tree();
    Click(CPoint(10, 10));
    Program().RightClick(10, 10);  // a new game of an empty board
    EXPECT_TRUE(Changes().empty());
}

// A new board size replaces the table's cells and nothing else: the
// options keep their objects (at their new indices) and change state.
TEST_F(Access, ChoosingABoardSizeReplacesOnlyTheCells) {
    PlayTurn(4, 0);
    Tree();
    PressNamed("5 " + kTimes + " 5");
    ASSERT_EQ(BoardSize, 5);
    ASSERT_EQ(Changes().size(), 1u);
    const HeadlessShell::AccessRecord& change = Changes()[0];
    EXPECT_EQ(change.restructured, std::vector<int>{0});

    const std::vector<Node> nodes = Tree();
    ASSERT_EQ(nodes.size(), 36u);
    EXPECT_EQ(nodes[0].rows, 5);
    EXPECT_EQ(nodes[0].columns, 5);
    EXPECT_EQ(nodes[25].name, "Row 5, column 5, empty");
    EXPECT_EQ(nodes[25].rect, CRect(267, 277, 327, 337));
    ASSERT_EQ(change.previous.size(), nodes.size());
    EXPECT_EQ(change.previous[0], 0);
    for (size_t cell = 1; cell <= 25; ++cell) EXPECT_EQ(change.previous[cell], -1) << cell;
    for (size_t i = 26; i < nodes.size(); ++i) EXPECT_EQ(change.previous[i], int(i) - 16) << i;

    const int five = Find(nodes, "5 " + kTimes + " 5");
    const int three = Find(nodes, "3 " + kTimes + " 3");
    EXPECT_TRUE(nodes[five].checked);
    EXPECT_FALSE(nodes[three].checked);
    // The table has another shape and place; two options changed state.
    EXPECT_EQ(change.changed, (std::vector<size_t>{0, size_t(three), size_t(five)}));
    EXPECT_EQ(change.pressed, five);
    EXPECT_TRUE(change.announcements.empty());

    // Pressing the opponent now only changes two buttons' states.
    PressNamed("Win/Lose Bob");
    EXPECT_EQ(Opponent, 2);
    ASSERT_EQ(Changes().size(), 2u);
    EXPECT_TRUE(Changes()[1].restructured.empty());
    EXPECT_EQ(Changes()[1].changed, (std::vector<size_t>{27, 28}));
    EXPECT_EQ(Changes()[1].pressed, 28);
}

// The status tells how the game ended, on the marker that shows it; there
// is none during a game. Reading it changes nothing of the game, not even
// the line the window shows.
TEST_F(Access, TheStatusReadsTheResult) {
    using Moves = std::vector<std::pair<int, int>>;
    const struct {
        const char* status;
        Moves moves;
        CPoint marker;
    } cases[] = {
        {"You win", {{0, 3}, {1, 4}, {2, -1}}, kPlayerMarker},
        {"The computer wins", {{0, 3}, {1, 4}, {8, 5}}, kComputerMarker},
        {"Draw", {{0, 4}, {8, 1}, {7, 6}, {2, 5}, {3, -1}}, kDrawMarker},
    };
    auto status = [this] {
        const std::vector<Node> nodes = Tree();
        for (const Node& n : nodes)
            if (n.role == ShellAccessRole::StatusBar) return n;
        return Node{};
    };
    for (const auto& c : cases) {
        Start();
        EXPECT_EQ(status().name, "");
        for (auto [user, computer] : c.moves) PlayTurn(user, computer);
        ASSERT_EQ(GameOver, 1) << c.status;
        const int32_t start = WinStart, end = WinEnd;
        const Cells board = BoardCells();
        const Node shown = status();
        EXPECT_EQ(shown.name, c.status);
        EXPECT_EQ(shown.rect, CRect(c.marker.x, c.marker.y, c.marker.x + 85, c.marker.y + 25));
        EXPECT_EQ(shown.parent, -1);
        EXPECT_EQ(Tree()[Find(Tree(), shown.name) + 1].name, kHint) << "read between legend and hint";
        EXPECT_EQ(WinStart, start);
        EXPECT_EQ(WinEnd, end);
        EXPECT_EQ(BoardCells(), board);
        EXPECT_EQ(GameOver, 1);
        // Announced once, last.
        int told = 0;
        for (const auto& change : Changes())
            told += static_cast<int>(std::count(change.announcements.begin(),
                                                change.announcements.end(), c.status));
        EXPECT_EQ(told, 1) << c.status;
        EXPECT_EQ(Changes().back().announcements.back(), c.status);
    }
}

// Presses of what has no action, of nodes that are not there, or for a
// window without a read description do nothing.
TEST_F(Access, PressesThatDoNothing) {
    PlayTurn(4, 0);
    const Cells board = BoardCells();
    LayerAccessPress(Window(), 0);
    Program().Pump();
    EXPECT_EQ(BoardCells(), board) << "pressed before the description was read";

    const std::vector<Node> nodes = Tree();
    for (int index : {0, Find(nodes, "Opponent"), Find(nodes, "Board size"), int(nodes.size()) - 1,
                      int(nodes.size()), 1000}) {
        Press(index);
        EXPECT_EQ(BoardCells(), board) << "node " << index;
    }
    EXPECT_TRUE(Changes().empty());
}

TEST_F(Access, AClosedWindowHasNoDescription) {
    LayerWindow* window = Window();
    Tree();
    Program().Close();
    EXPECT_EQ(LayerAccessTree(window).count, 0u);
    LayerAccessPress(window, 1);  // nothing to press: no crash, no input
}

// The describer runs only once a shell has asked: not for the first frame,
// nor for input before that; then once for the first read and once for
// each round of input.
int g_describeCalls = 0;
AccessDescriber g_gameDescriber = nullptr;

bool CountingDescriber(const CWnd& window, AccessDescription& out) {
    ++g_describeCalls;
    return g_gameDescriber(window, out);
}

TEST(AccessOnDemand, NothingIsDescribedBeforeAShellAsks) {
    RulesGuard rules;
    g_describeCalls = 0;
    g_gameDescriber = SetAccessDescriber(CountingDescriber);
    ASSERT_NE(g_gameDescriber, nullptr) << "the game registered no describer";
    {
        HeadlessProgram program;
        ASSERT_TRUE(program.Started());
        program.Pump();
        program.LeftClick(117, 127);
        EXPECT_EQ(g_describeCalls, 0) << "described during start-up or play";
        EXPECT_TRUE(program.Shell().AccessChanges().empty());

        EXPECT_EQ(LayerAccessTree(program.MainLayerWindow()).count, 20u);
        EXPECT_EQ(g_describeCalls, 1);
        LayerAccessTree(program.MainLayerWindow());
        EXPECT_EQ(g_describeCalls, 1) << "a second read built it again";
        program.RightClick(10, 10);  // a new game: the two pieces go
        EXPECT_EQ(g_describeCalls, 2);
        EXPECT_EQ(program.Shell().AccessChanges().size(), 1u);
    }
    SetAccessDescriber(g_gameDescriber);
}

}  // namespace
}  // namespace gametest
