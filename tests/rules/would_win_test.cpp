// The probes that read the board without changing the game: whether one
// more piece would complete a line, and whether a player has one.
#include "line_tables.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using WouldWinTest = RulesTest;

struct ProbeCase {
    const char* what;
    int size;
    CellList user, computer;
    int player, cell;
    bool wins;
};

const ProbeCase kProbes[] = {
    {"completes the computer's row", 3, {}, {0, 1}, 2, 2, true},
    {"the other player's pieces do not help", 3, {}, {0, 1}, 1, 2, false},
    {"completes the anti-diagonal", 4, {3, 6, 9}, {}, 1, 12, true},
    {"blocked line", 4, {3, 6}, {9}, 1, 12, false},
    {"completes column 4", 5, {}, {4, 9, 14, 19}, 2, 24, true},
    {"completes the main diagonal from its first cell", 5, {6, 12, 18, 24}, {}, 1, 0, true},
    {"a line elsewhere counts too", 3, {0, 1, 2}, {}, 1, 8, true},
    {"no line without a configuration", 0, {1, 2}, {}, 1, 0, false},
};

// The answer, with the board and the game's flags as they were after it.
TEST_F(WouldWinTest, AnswersWithoutChangingTheGame) {
    for (const ProbeCase& c : kProbes) {
        SCOPED_TRACE(c.what);
        ClearState();
        SetBoardConfiguration(c.size);
        for (int cell : c.user) Board[cell] = 1;
        for (int cell : c.computer) Board[cell] = 2;
        WinStart = 3;
        WinEnd = 5;
        const Cells before = BoardCopy();
        EXPECT_EQ(WouldWin(c.player, c.cell), c.wins);
        EXPECT_EQ(BoardCopy(), before);
        EXPECT_EQ(GameOver, 0);
        EXPECT_EQ(WinStart, 3);
        EXPECT_EQ(WinEnd, 5);
    }
}

// Every cell of every line is found as the one missing from it, for the
// line's owner only.
TEST_F(WouldWinTest, FindsTheMissingCellOfEveryLine) {
    for (const auto& [size, lines] : kLinesBySize) {
        SetBoardConfiguration(size);
        for (const CellList& line : lines) {
            for (int missing : line) {
                SCOPED_TRACE(testing::Message() << size << "x" << size << " line from "
                                                << line.front() << ", cell " << missing);
                std::fill(std::begin(Board), std::end(Board), 0);
                for (int cell : line) Board[cell] = cell == missing ? 0 : 1;
                EXPECT_TRUE(WouldWin(1, missing));
                EXPECT_FALSE(WouldWin(2, missing));
                EXPECT_EQ(Board[missing], 0);
            }
        }
    }
}

// Every full line counts for its owner alone; one missing cell, or a
// board without a configuration, is no line; the game's flags stay.
TEST_F(WouldWinTest, HasCompleteLineReadsEveryLineAndChangesNothing) {
    for (const auto& [size, lines] : kLinesBySize) {
        SetBoardConfiguration(size);
        for (const CellList& line : lines) {
            SCOPED_TRACE(testing::Message() << size << "x" << size << " line from " << line.front());
            std::fill(std::begin(Board), std::end(Board), 0);
            for (int cell : line) Board[cell] = 2;
            WinStart = 1;
            WinEnd = 2;
            EXPECT_TRUE(HasCompleteLine(2));
            EXPECT_FALSE(HasCompleteLine(1));
            EXPECT_EQ(GameOver, 0);
            EXPECT_EQ(WinStart, 1);
            EXPECT_EQ(WinEnd, 2);
            Board[line.back()] = 0;
            EXPECT_FALSE(HasCompleteLine(2));
        }
    }
    ClearState();
    Place(1, {0, 1, 2});
    EXPECT_FALSE(HasCompleteLine(1)) << "no configuration";
}

}  // namespace
}  // namespace rules_test
