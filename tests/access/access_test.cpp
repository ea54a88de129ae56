// The game as a screen reader meets it: the description read through the
// shell's boundary after a turn, presses that play as clicks do, the
// changes the shell is told of, and nothing described before it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/access.h"
#include "tests/platform/pixel_helpers.h"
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

TEST_F(Access, AfterATurnTheBoardOptionsAndStatusAreDescribedInOrder) {
    PlayTurn(4, 0);
    const std::vector<Node> nodes = Tree();
    ASSERT_EQ(nodes.size(), 18u) << Names(nodes);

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
        {ShellAccessRole::StatusBar, "", {340, 217, 516, 270}, -1, false, false},
    };
    for (size_t i = 0; i < std::size(rest); ++i) {
        const Node& n = nodes[10 + i];
        SCOPED_TRACE(rest[i].name);
        EXPECT_EQ(n.role, rest[i].role);
        EXPECT_EQ(n.name, rest[i].name);
        EXPECT_EQ(n.rect, rest[i].rect);
        EXPECT_EQ(n.parent, rest[i].parent);
        EXPECT_EQ(n.checked, rest[i].checked);
        EXPECT_EQ(n.pressable, rest[i].pressable);
    }
}

// A press is a click at the node's centre: the same cells, the same
// picture, and the two changed cells told to the shell with their new names.
TEST_F(Access, PressingACellPlaysThereAndTheComputersAnswerIsTold) {
    for (int cell : {0, 4, 8}) {
        const int answer = cell == 0 ? 8 : 0;
        Start();
        PlayTurn(cell, answer);
        const Cells clicked = BoardCells();
        const Picture clickedPicture = Client();

        Start();
        Tree();
        SteerReply(cell, answer);
        Press(1 + cell);
        EXPECT_EQ(BoardCells(), clicked) << "cell " << cell;
        EXPECT_EQ(Difference(Client(), clickedPicture), "") << "cell " << cell;
        ASSERT_EQ(Changes().size(), 1u);
        EXPECT_FALSE(Changes()[0].restructured);
        const std::vector<size_t> changed{size_t(1 + std::min(cell, answer)),
                                          size_t(1 + std::max(cell, answer))};
        EXPECT_EQ(Changes()[0].changed, changed);
        const std::vector<Node> nodes = Tree();
        EXPECT_EQ(nodes[1 + cell].name.substr(nodes[1 + cell].name.rfind(' ') + 1), "blue");
        EXPECT_EQ(nodes[1 + answer].name.substr(nodes[1 + answer].name.rfind(' ') + 1), "red");
    }
}

TEST_F(Access, ChoosingABoardSizeRestructuresTheTable) {
    Tree();
    PressNamed("5 " + kTimes + " 5");
    ASSERT_EQ(BoardSize, 5);
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_TRUE(Changes()[0].restructured);
    const std::vector<Node> nodes = Tree();
    EXPECT_EQ(nodes[0].rows, 5);
    EXPECT_EQ(nodes[0].columns, 5);
    int cells = 0;
    for (const Node& n : nodes) cells += n.role == ShellAccessRole::Cell;
    EXPECT_EQ(cells, 25);
    EXPECT_EQ(nodes[25].name, "Row 5, column 5, empty");
    EXPECT_EQ(nodes[25].rect, CRect(267, 277, 327, 337));
    EXPECT_TRUE(nodes[Find(nodes, "5 " + kTimes + " 5")].checked);
    EXPECT_FALSE(nodes[Find(nodes, "3 " + kTimes + " 3")].checked);

    // Pressing the opponent only changes two buttons' states.
    PressNamed("Win/Lose Bob");
    EXPECT_EQ(Opponent, 2);
    ASSERT_EQ(Changes().size(), 2u);
    EXPECT_FALSE(Changes()[1].restructured);
    EXPECT_EQ(Changes()[1].changed, (std::vector<size_t>{27, 28}));
}

// The status tells how the game ended; reading it changes nothing of the
// game, not even the line the window shows.
TEST_F(Access, TheStatusReadsTheResult) {
    using Moves = std::vector<std::pair<int, int>>;
    const struct {
        const char* status;
        Moves moves;
    } cases[] = {
        {"You win", {{0, 3}, {1, 4}, {2, -1}}},
        {"The computer wins", {{0, 3}, {1, 4}, {8, 5}}},
        {"Draw", {{0, 4}, {8, 1}, {7, 6}, {2, 5}, {3, -1}}},
    };
    for (const auto& c : cases) {
        Start();
        EXPECT_EQ(Tree().back().name, "");
        for (auto [user, computer] : c.moves) PlayTurn(user, computer);
        ASSERT_EQ(GameOver, 1) << c.status;
        const int32_t start = WinStart, end = WinEnd;
        const Cells board = BoardCells();
        EXPECT_EQ(Tree().back().name, c.status);
        EXPECT_EQ(WinStart, start);
        EXPECT_EQ(WinEnd, end);
        EXPECT_EQ(BoardCells(), board);
        EXPECT_EQ(GameOver, 1);
        // The last turn told the status with the cells.
        ASSERT_FALSE(Changes().empty());
        const std::vector<size_t>& last = Changes().back().changed;
        EXPECT_EQ(last.back(), Tree().size() - 1) << c.status;
    }
}

// Presses of what has no action, of nodes that are not there, or for a
// window without a read description do nothing; pressing the option that
// is on starts a new game, as a click there does.
TEST_F(Access, PressesThatDoNothingAndTheOptionThatIsOn) {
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
    Press(1 + 4);
    EXPECT_EQ(BoardCells(), board) << "a cell that is taken";
    EXPECT_TRUE(Changes().empty());

    PressNamed("3 " + kTimes + " 3");
    EXPECT_EQ(BoardCells(), Cells{});
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].changed, (std::vector<size_t>{1, 5}));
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

        EXPECT_EQ(LayerAccessTree(program.MainLayerWindow()).count, 18u);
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
