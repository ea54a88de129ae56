// The game state: its value at load, the three board configurations and
// the clearing of the board for a new game.
#include "rules_fixture.h"

namespace rules_test {
namespace {

bool AllStateZero() {
    const bool boardEmpty =
        std::all_of(std::begin(Board), std::end(Board), [](int32_t c) { return c == 0; });
    return boardEmpty && BoardSize == 0 && Opponent == 0 && GameOver == 0 &&
           BoardLeft == 0 && BoardTop == 0 && BoardWidth == 0 && BoardHeight == 0 &&
           BoardCols == 0 && BoardRows == 0 && CellCount == 0 && WinStart == 0 &&
           WinEnd == 0;
}

// Taken during static initialisation, before any test has run.
const bool kZeroAtLoad = AllStateZero();

struct Configuration {
    int32_t size, left, top, width, height, cols, rows, cellCount;
};

Configuration Current() {
    return {BoardSize, BoardLeft, BoardTop, BoardWidth, BoardHeight,
            BoardCols, BoardRows, CellCount};
}

bool operator==(const Configuration& a, const Configuration& b) {
    return a.size == b.size && a.left == b.left && a.top == b.top && a.width == b.width &&
           a.height == b.height && a.cols == b.cols && a.rows == b.rows &&
           a.cellCount == b.cellCount;
}

const Configuration kConfigurations[] = {
    {3, 87, 97, 180, 180, 3, 3, 9},
    {4, 57, 67, 240, 240, 4, 4, 16},
    {5, 27, 37, 300, 300, 5, 5, 25},
};

using StateTest = RulesTest;

TEST_F(StateTest, EveryVariableIsZeroAtLoad) { EXPECT_TRUE(kZeroAtLoad); }

TEST_F(StateTest, EachSizeWritesItsWholeConfiguration) {
    for (const Configuration& expected : kConfigurations) {
        SCOPED_TRACE(expected.size);
        SetBoardConfiguration(expected.size);
        EXPECT_TRUE(Current() == expected);
    }
}

TEST_F(StateTest, OtherSizesLeaveTheStateUnchanged) {
    SetBoardConfiguration(4);
    for (int size : {0, 1, 2, 6, 25, -3}) {
        SCOPED_TRACE(size);
        SetBoardConfiguration(size);
        EXPECT_TRUE(Current() == kConfigurations[1]);
    }
}

TEST_F(StateTest, ConfigurationTouchesNeitherBoardNorGameNorWinLine) {
    Place(1, {0, 7, 24});
    Place(2, {3, 12});
    const Cells before = BoardCopy();
    GameOver = 1;
    Opponent = 2;
    WinStart = 6;
    WinEnd = 18;
    for (const Configuration& c : kConfigurations) SetBoardConfiguration(c.size);
    EXPECT_EQ(BoardCopy(), before);
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(Opponent, 2);
    EXPECT_EQ(WinStart, 6);
    EXPECT_EQ(WinEnd, 18);
}

// A 5 x 5 game followed by a new 3 x 3 one: cells beyond the 3 x 3 board
// are cleared too, and the recorded line survives the new game.
TEST_F(StateTest, ResetBoardClearsAllCellsAndGameOverButKeepsTheWinLine) {
    SetBoardConfiguration(5);
    for (int i = 0; i < MAX_CELLS; ++i) Board[i] = 1 + i % 2;
    GameOver = 1;
    WinStart = 4;
    WinEnd = 20;
    SetBoardConfiguration(3);
    ResetBoard();
    EXPECT_EQ(BoardCopy(), Cells{});
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(WinStart, 4);
    EXPECT_EQ(WinEnd, 20);
    EXPECT_TRUE(Current() == kConfigurations[0]);
}

}  // namespace
}  // namespace rules_test
