// Line detection and the outcome of a move.
#include "line_tables.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using LinesTest = RulesTest;

void CheckLinesOfSize(int size, int player) {
    switch (size) {
        case 3: CheckLines3(player); break;
        case 4: CheckLines4(player); break;
        default: CheckLines5(player); break;
    }
}

// Calls visit(cells) for every way of choosing k of the cells 0..n-1.
template <typename Visit>
void ForEachSubset(int n, int k, CellList& chosen, int from, Visit&& visit) {
    if (static_cast<int>(chosen.size()) == k) {
        visit(chosen);
        return;
    }
    for (int cell = from; cell < n; ++cell) {
        chosen.push_back(cell);
        ForEachSubset(n, k, chosen, cell + 1, visit);
        chosen.pop_back();
    }
}

// Every set of N pieces on an N x N board: the check ends the game exactly
// when the set is one of the lines, and then records that line's ends.
TEST_F(LinesTest, ExactlyTheLinesOfEachSizeEndTheGame) {
    for (const auto& [size, lines] : kLinesBySize) {
        SetBoardConfiguration(size);
        int found = 0;
        CellList chosen;
        ForEachSubset(size * size, size, chosen, 0, [&](const CellList& cells) {
            if (HasFailure()) return;  // the first wrong set is enough
            SCOPED_TRACE(testing::Message() << size << "x" << size << " pieces on "
                                            << testing::PrintToString(cells));
            std::fill(std::begin(Board), std::end(Board), 0);
            for (int cell : cells) Board[cell] = 2;
            GameOver = 0;
            WinStart = WinEnd = -1;
            CheckLinesOfSize(size, 2);
            const bool isLine = std::find(lines.begin(), lines.end(), cells) != lines.end();
            EXPECT_EQ(GameOver, isLine ? 1 : 0);
            EXPECT_EQ(WinStart, isLine ? cells.front() : -1);
            EXPECT_EQ(WinEnd, isLine ? cells.back() : -1);
            found += isLine;
        });
        EXPECT_EQ(found, 2 * size + 2) << size;
    }
}

struct OverlapCase {
    int size, player;
    CellList cells;
    int winStart, winEnd;
};

// One move completing two lines: the later line in table order is recorded.
const OverlapCase kOverlaps[] = {
    {3, 1, {0, 1, 2, 3, 6}, 0, 6},                  // row 0, column 0
    {3, 1, {0, 1, 2, 4, 8}, 0, 8},                  // row 0, main diagonal
    {3, 1, {2, 4, 6, 7, 8}, 2, 6},                  // row 2, anti-diagonal
    {3, 2, {0, 3, 4, 6, 8}, 0, 8},                  // column 0, main diagonal
    {4, 2, {0, 3, 5, 7, 10, 11, 15}, 0, 15},        // column 3, main diagonal
    {5, 1, {20, 21, 22, 23, 24, 4, 8, 12, 16}, 4, 20},  // row 4, anti-diagonal
};

TEST_F(LinesTest, OverlappingLinesRecordTheLastInTableOrder) {
    for (const OverlapCase& c : kOverlaps) {
        SCOPED_TRACE(testing::Message() << c.size << "x" << c.size << " ends " << c.winStart
                                        << "-" << c.winEnd);
        ClearState();
        SetBoardConfiguration(c.size);
        for (int cell : c.cells) Board[cell] = c.player;
        const Outcome outcome = EvaluatePosition(c.player);
        EXPECT_EQ(outcome.winner, c.player);
        EXPECT_FALSE(outcome.draw);
        EXPECT_EQ(GameOver, 1);
        EXPECT_EQ(WinStart, c.winStart);
        EXPECT_EQ(WinEnd, c.winEnd);
    }
}

// A check that finds no line never clears GameOver nor moves the line.
TEST_F(LinesTest, NoCompleteLineLeavesGameOverAndTheWinLineAlone) {
    for (int size : {3, 4, 5}) {
        SetBoardConfiguration(size);
        std::fill(std::begin(Board), std::end(Board), 0);
        for (int i = 0; i < size - 1; ++i) Board[i] = 1;  // row 0 but its last cell
        for (int i = 0; i < size; ++i) Board[size + i] = 2;  // row 1, the other player's
        for (uint8_t over : {0, 1}) {
            GameOver = over;
            WinStart = 7;
            WinEnd = 13;
            CheckLinesOfSize(size, 1);
            EXPECT_EQ(GameOver, over) << size;
            EXPECT_EQ(WinStart, 7) << size;
            EXPECT_EQ(WinEnd, 13) << size;
        }
    }
}

constexpr int kUnchanged = -9;  // WinStart and WinEnd before the move

struct OutcomeCase {
    const char* what;
    int size;
    CellList user, computer;
    int player;
    Outcome expected;
    uint8_t gameOver;
    int winStart, winEnd;
};

const OutcomeCase kOutcomes[] = {
    {"draw on a full 3x3 board", 3, {0, 2, 3, 7, 8}, {1, 4, 5, 6}, 1, {0, true}, 1,
     kUnchanged, kUnchanged},
    {"draw on a full 4x4 board", 4, {0, 1, 6, 7, 8, 9, 14, 15},
     {2, 3, 4, 5, 10, 11, 12, 13}, 2, {0, true}, 1, kUnchanged, kUnchanged},
    {"last empty cell completes a line", 3, {0, 2, 4, 7, 8}, {1, 3, 5, 6}, 1, {1, false}, 1,
     0, 8},
    {"play goes on", 3, {0, 1}, {4}, 1, {0, false}, 0, kUnchanged, kUnchanged},
    {"the other player's line is not seen", 3, {0, 1, 4}, {6, 7, 8}, 1, {0, false}, 0,
     kUnchanged, kUnchanged},
    {"computer wins on 5x5", 5, {0, 1, 2, 3}, {5, 6, 7, 8, 9}, 2, {2, false}, 1, 5, 9},
};

TEST_F(LinesTest, EvaluatePositionGivesWinDrawOrPlayOn) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(c.what);
        ClearState();
        SetBoardConfiguration(c.size);
        for (int cell : c.user) Board[cell] = 1;
        for (int cell : c.computer) Board[cell] = 2;
        WinStart = WinEnd = kUnchanged;
        const Cells before = BoardCopy();
        const Outcome outcome = EvaluatePosition(c.player);
        EXPECT_EQ(outcome.winner, c.expected.winner);
        EXPECT_EQ(outcome.draw, c.expected.draw);
        EXPECT_EQ(GameOver, c.gameOver);
        EXPECT_EQ(WinStart, c.winStart);
        EXPECT_EQ(WinEnd, c.winEnd);
        EXPECT_EQ(BoardCopy(), before);
    }
}

}  // namespace
}  // namespace rules_test
