// The options panel: every option and the borders between the areas,
// clicks just off the panel, and what a choice leaves alone.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

using Panel = GameTest;

TEST_F(Panel, EachAreaSelectsItsOptionAndStartsANewGame) {
    const struct {
        const char* name;
        std::optional<CPoint> before;  // an option chosen first
        CPoint click;
        int opponent, size;
    } cases[] = {
        {"Win/Lose Bob", {}, kWinLoseBobPoint, 2, 3},
        {"Random Joe", kWinLoseBobPoint, kRandomJoePoint, 1, 3},
        {"4x4", {}, kSize4Point, 1, 4},
        {"5x5", {}, kSize5Point, 1, 5},
        {"3x3", kSize5Point, kSize3Point, 1, 3},
        {"5x5 after 4x4", kSize4Point, kSize5Point, 1, 5},
        {"panel's top-left corner", kWinLoseBobPoint, CPoint(360, 36), 1, 3},
        {"last row of Random Joe", kWinLoseBobPoint, CPoint(499, 57), 1, 3},
        {"y 58 is Win/Lose Bob", {}, CPoint(400, 58), 2, 3},
        {"y 80 is a size", kSize5Point, CPoint(400, 80), 1, 3},
        {"x 405 is 3x3", kSize5Point, CPoint(405, 80), 1, 3},
        {"x 406 is 4x4", {}, CPoint(406, 100), 1, 4},
        {"bottom row of 4x4", {}, CPoint(406, 119), 1, 4},
        {"x 450 is 5x5", {}, CPoint(450, 100), 1, 5},
        {"a size keeps Win/Lose Bob", kWinLoseBobPoint, kSize4Point, 2, 4},
        {"an opponent keeps 5x5", kSize5Point, kWinLoseBobPoint, 2, 5},
    };
    for (const auto& c : cases) {
        Start();
        if (c.before) Click(*c.before);
        PlayTurn(BoardSize == 5 ? 12 : 5, 0);
        Click(c.click);
        EXPECT_EQ(Opponent, c.opponent) << c.name;
        EXPECT_EQ(BoardSize, c.size) << c.name;
        EXPECT_EQ(CellCount, c.size * c.size) << c.name;
        EXPECT_EQ(BoardCells(), Cells{}) << c.name;
        EXPECT_EQ(Difference(Client(), NewGamePicture(c.opponent, c.size)), "") << c.name;
        EXPECT_EQ(RepaintDifference(), "") << c.name;
    }
}

TEST_F(Panel, ClicksJustOffThePanelDoNothing) {
    PlayTurn(4, 0);
    const Picture before = Client();
    const Cells board = BoardCells();
    for (CPoint p : {CPoint(500, 50), CPoint(400, 120), CPoint(359, 50), CPoint(400, 35)}) {
        Click(p);
        EXPECT_EQ(BoardCells(), board) << p.x << ", " << p.y;
        EXPECT_EQ(Opponent, 1);
        EXPECT_EQ(BoardSize, 3);
        EXPECT_EQ(Difference(Client(), before), "") << p.x << ", " << p.y;
    }
}

TEST_F(Panel, TheOptionAlreadyOnStillStartsANewGame) {
    PlayTurn(0, 3);
    PlayTurn(1, 4);
    PlayTurn(2, -1);
    ASSERT_EQ(GameOver, 1);
    Click(kRandomJoePoint);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(BoardCells(), Cells{});
    EXPECT_EQ(Opponent, 1);
    EXPECT_EQ(Difference(Client(), NewGamePicture(1, 3)), "") << "pieces, line and marker gone";
}

TEST_F(Panel, TheNextClickUsesTheNewSizesGrid) {
    Click(kSize5Point);
    Click(kSize3Point);
    // (100, 110) is cell 6 of the 5x5 grid but cell 0 of the 3x3 one.
    SteerReply(0, 8);
    Click(CPoint(100, 110));
    EXPECT_EQ(Board[0], 1);
    EXPECT_EQ(Board[6], 0);
}

}  // namespace
}  // namespace gametest
