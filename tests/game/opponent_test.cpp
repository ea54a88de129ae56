// Win/Lose Bob through clicks: he completes his own line before blocking,
// blocks the higher-numbered of two threats, and otherwise makes the same
// random choice as Random Joe.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

class WinLoseBob : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Click(kWinLoseBobPoint);
        ASSERT_EQ(Opponent, 2);
    }
};

TEST_F(WinLoseBob, CompletesHisLineRatherThanBlock) {
    PlayTurn(0, 4);
    PlayTurn(8, 3);
    // The user threatens cell 2; Bob wins on cell 5 instead.
    ClickCell(1);
    EXPECT_EQ(Board[5], 2);
    EXPECT_EQ(Board[2], 0);
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(WinStart, 3);
    EXPECT_EQ(WinEnd, 5);
    EXPECT_EQ(Client().Crop(CRect(431, 217, 516, 242)), Resource("WINNER"));
}

TEST_F(WinLoseBob, BlocksTheHigherNumberedThreat) {
    PlayTurn(0, 5);
    ClickCell(2);  // one threat: cell 1
    EXPECT_EQ(Board[1], 2);
    ClickCell(6);  // two threats: cells 3 and 4
    EXPECT_EQ(Board[4], 2);
    EXPECT_EQ(Board[3], 0);
    EXPECT_EQ(GameOver, 0);
    ClickCell(3);  // the other threat wins
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(WinStart, 0);
    EXPECT_EQ(WinEnd, 6);
    EXPECT_EQ(Client().Crop(CRect(340, 217, 425, 242)), Resource("WINNER"));
}

TEST_F(WinLoseBob, OtherwiseChoosesLikeRandomJoe) {
    std::set<int> answers;
    for (std::time_t second : {1, 2, 3, 1'700'000'000, 1'700'000'001, 2'000'000'017}) {
        Program().RightClick(10, 10);
        SetClock(second);
        Board[4] = 1;
        const int expected = RandomCell();
        Board[4] = 0;
        ClickCell(4);
        EXPECT_EQ(Board[expected], 2) << "second " << second;
        answers.insert(expected);
    }
    EXPECT_GT(answers.size(), 1u) << "the clock makes a difference";
}

}  // namespace
}  // namespace gametest
