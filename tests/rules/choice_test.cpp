// The computer opponents' choice of a cell: Random Joe's random empty cell
// and Win/Lose Bob's win, block or random cell.
#include <cstdlib>
#include <set>
#include <vector>

#include "line_tables.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

// Taken during static initialisation, before any test replaces it.
const ClockFunction kClockAtLoad = RulesClock;

using ChoiceTest = RulesTest;

void LayOut(int size, const CellList& user, const CellList& computer) {
    ClearState();
    SetBoardConfiguration(size);
    for (int cell : user) Board[cell] = 1;
    for (int cell : computer) Board[cell] = 2;
}

TEST_F(ChoiceTest, TheClockAtLoadIsTheCalendarClock) {
    ASSERT_NE(kClockAtLoad, nullptr);
    const std::time_t before = std::time(nullptr);
    const std::time_t now = kClockAtLoad(nullptr);
    EXPECT_LE(before, now);
    EXPECT_LE(now, std::time(nullptr));
}

struct BobCase {
    const char* what;
    int size;
    CellList user, computer;
    int expected;
};

const BobCase kBobCases[] = {
    {"own line beats a lower block", 3, {0, 1}, {6, 7}, 8},
    {"lowest of three winning cells", 3, {1, 2}, {0, 3, 4}, 5},
    {"highest of three blocking cells", 3, {0, 1, 4}, {3}, 8},
    {"block at the last cell of 5x5", 5, {0, 1, 2, 3, 6, 12, 18}, {5, 10, 15}, 24},
    {"a cell winning for both is a win", 3, {0, 1}, {5, 7, 8}, 2},
    {"own line beats a higher block on 4x4", 4, {3, 7, 11}, {5, 9, 13}, 1},
    {"the one empty cell left", 3, {0, 2, 3, 7}, {1, 4, 5, 6}, 8},
};

TEST_F(ChoiceTest, BobWinsElseBlocksTheHighestThreat) {
    for (const BobCase& c : kBobCases) {
        SCOPED_TRACE(c.what);
        LayOut(c.size, c.user, c.computer);
        const Cells before = BoardCopy();
        EXPECT_EQ(WinLoseBobCell(), c.expected);
        EXPECT_EQ(BoardCopy(), before);
        EXPECT_EQ(GameOver, 0);
    }
}

// Without a win or a block, Bob's cell is Random Joe's for the same second,
// however the generator was left.
TEST_F(ChoiceTest, BobFallsBackToTheRandomCellOfTheSameSecond) {
    const std::pair<int, CellList> quietBoards[] = {{3, {4}}, {4, {0, 5}}, {5, {12, 3}}};
    for (const auto& [size, user] : quietBoards) {
        LayOut(size, user, {1});
        for (int second = 0; second < 20; ++second) {
            FakeNow = 1'700'000'000 + second;
            const int expected = RandomCell();
            std::rand();
            EXPECT_EQ(WinLoseBobCell(), expected) << size << "x" << size << " second " << second;
        }
    }
}

// Over many seconds Random Joe plays every empty cell in play and nothing else.
TEST_F(ChoiceTest, RandomCellReturnsEveryEmptyCellInPlayAndNothingElse) {
    for (int size : {3, 4, 5}) {
        LayOut(size, {}, {});
        std::set<int> empty;
        for (int cell = 0; cell < CellCount; ++cell) {
            if (cell % 3 == 0) Board[cell] = 1 + cell % 2;
            else empty.insert(cell);
        }
        const Cells before = BoardCopy();
        std::set<int> chosen;
        for (int second = 0; second < 500; ++second) {
            FakeNow = 1'700'000'000 + second;
            chosen.insert(RandomCell());
        }
        EXPECT_EQ(chosen, empty) << size;
        EXPECT_EQ(BoardCopy(), before) << size;
    }
}

// Within one second every choice starts the same candidate sequence again;
// a later choice takes the first candidate that is still empty.
TEST_F(ChoiceTest, SameSecondRetriesTheSameCandidates) {
    for (int size : {3, 4, 5}) {
        LayOut(size, {}, {});
        std::srand(static_cast<unsigned>(FakeNow));
        std::vector<int> candidates;
        for (int i = 0; i < 1000; ++i) candidates.push_back(std::rand() % CellCount);

        for (int move = 0; move < 3; ++move) {
            const auto next = std::find_if(candidates.begin(), candidates.end(),
                                           [](int c) { return Board[c] == 0; });
            ASSERT_NE(next, candidates.end());
            std::rand();  // generator state from earlier choices must not matter
            const int cell = RandomCell();
            EXPECT_EQ(cell, *next) << size << "x" << size << " move " << move;
            Board[cell] = 2;
        }
    }
}

}  // namespace
}  // namespace rules_test
