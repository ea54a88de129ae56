// Turns: a click plays both pieces and saves the window once; clicks that
// must change nothing; wins, draws and the line drawn for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

using Moves = std::vector<std::pair<int, int>>;  // user's cell, computer's answer (-1: none)

class Turns : public GameTest {
protected:
    void ChooseSize(int size) {
        if (size == 4) Click(kSize4Point);
        if (size == 5) Click(kSize5Point);
        ASSERT_EQ(BoardSize, size);
    }
    // Plays the moves and returns the picture expected without markers and lines.
    Picture PlayMoves(int size, const Moves& moves) {
        Picture expected = Client();
        for (auto [user, computer] : moves) {
            PlayTurn(user, computer);
            expected = WithPiece(expected, size, user, "BLUESPRITE");
            if (computer >= 0) expected = WithPiece(expected, size, computer, "REDSPRITE");
        }
        return expected;
    }
};

int Count(int player) {
    const Cells cells = BoardCells();
    return static_cast<int>(std::count(cells.begin(), cells.end(), player));
}

TEST_F(Turns, AClickPlacesBothPiecesAndSavesThem) {
    const struct {
        int size, user, computer;
    } cases[] = {{3, 4, 0}, {3, 8, 7}, {4, 5, 15}, {5, 24, 0}, {5, 12, 13}};
    for (const auto& c : cases) {
        Start();
        ChooseSize(c.size);
        const Picture before = Client();
        PlayTurn(c.user, c.computer);

        Cells expectedCells{};
        expectedCells[c.user] = 1;
        expectedCells[c.computer] = 2;
        EXPECT_EQ(BoardCells(), expectedCells);
        EXPECT_EQ(GameOver, 0);
        const Picture expected = WithPiece(WithPiece(before, c.size, c.user, "BLUESPRITE"), c.size,
                                           c.computer, "REDSPRITE");
        EXPECT_EQ(Difference(Client(), expected), "") << c.size << "x" << c.size << " cell " << c.user;
        EXPECT_EQ(RepaintDifference(), "") << c.size << "x" << c.size << " cell " << c.user;
    }
}

TEST_F(Turns, ClicksThatChangeNothing) {
    const struct {
        const char* name;
        CPoint point;
    } cases[] = {
        {"on the user's piece", CellCentre(3, 4)},
        {"on the computer's piece", CellCentre(3, 0)},
        {"on the grid's left edge", CPoint(87, 187)},
        {"on the grid's bottom edge", CPoint(177, 277)},
        {"on the background", CPoint(340, 300)},
        {"far outside", CPoint(-5000, 30000)},
    };
    for (const auto& c : cases) {
        Start();
        PlayTurn(4, 0);
        const Picture before = Client();
        const Cells board = BoardCells();
        Click(c.point);
        EXPECT_EQ(BoardCells(), board) << c.name;
        EXPECT_EQ(Difference(Client(), before), "") << c.name;
        EXPECT_EQ(RepaintDifference(), "") << c.name;
    }
}

TEST_F(Turns, ADoubleClickPlaysOneTurn) {
    SteerReply(4, 6);
    // Both presses queued before either is handled, as a quick double click.
    HeadlessShell::LeftClick(Program().MainLayerWindow(), CellCentre(3, 4).x, CellCentre(3, 4).y);
    HeadlessShell::LeftClick(Program().MainLayerWindow(), CellCentre(3, 4).x, CellCentre(3, 4).y);
    Program().Pump();
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(2), 1);
    EXPECT_EQ(Board[6], 2);
    EXPECT_EQ(RepaintDifference(), "");
}

TEST_F(Turns, AFinishedGameIgnoresTheBoard) {
    PlayMoves(3, {{0, 3}, {1, 4}, {2, -1}});
    ASSERT_EQ(GameOver, 1);
    const Picture before = Client();
    for (int cell : {5, 6, 7, 8}) {
        ClickCell(cell);
        EXPECT_EQ(Board[cell], 0);
    }
    EXPECT_EQ(Difference(Client(), before), "");
}

TEST_F(Turns, TheUsersWinStopsTheComputer) {
    const Picture pieces = PlayMoves(3, {{0, 3}, {1, 4}, {2, -1}});
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(Count(2), 2) << "the computer did not move";
    EXPECT_EQ(WinStart, 0);
    EXPECT_EQ(WinEnd, 2);
    const Picture expected = WithMarker(pieces, "WINNER", kPlayerMarker);
    EXPECT_EQ(RedLineDifference(Client(), expected, 3, 0, 2), "");
    EXPECT_EQ(RepaintDifference(), "");
}

TEST_F(Turns, TheComputersWin) {
    const Picture pieces = PlayMoves(3, {{0, 3}, {1, 4}, {8, 5}});
    EXPECT_EQ(GameOver, 1);
    const Picture expected = WithMarker(pieces, "WINNER", kComputerMarker);
    EXPECT_EQ(RedLineDifference(Client(), expected, 3, 3, 5), "");
    EXPECT_EQ(RepaintDifference(), "");
}

TEST_F(Turns, DrawsEndAfterTheMoveThatFillsTheBoard) {
    const struct {
        int size;
        Moves moves;
        bool computerMovesLast;
    } cases[] = {
        {3, {{0, 1}, {2, 4}, {3, 5}, {7, 6}, {8, -1}}, false},
        {4, {{0, 2}, {1, 3}, {6, 4}, {7, 5}, {8, 10}, {9, 11}, {14, 12}, {15, 13}}, true},
        {5,
         {{0, 2}, {1, 3}, {4, 5}, {7, 6}, {8, 9}, {10, 12}, {11, 13}, {14, 15}, {17, 16}, {18, 19},
          {20, 22}, {21, 23}, {24, -1}},
         false},
    };
    for (const auto& c : cases) {
        Start();
        ChooseSize(c.size);
        const Moves allButLast(c.moves.begin(), c.moves.end() - 1);
        Picture expected = PlayMoves(c.size, allButLast);
        ASSERT_EQ(GameOver, 0) << c.size;
        const auto [user, computer] = c.moves.back();
        PlayTurn(user, computer);
        EXPECT_EQ(GameOver, 1) << c.size;
        EXPECT_EQ(Count(1) - Count(2), c.computerMovesLast ? 0 : 1) << c.size;
        expected = WithPiece(expected, c.size, user, "BLUESPRITE");
        if (computer >= 0) expected = WithPiece(expected, c.size, computer, "REDSPRITE");
        expected = WithMarker(expected, "DRAW", kDrawMarker);
        EXPECT_EQ(Difference(Client(), expected), "") << c.size << "x" << c.size;
        EXPECT_EQ(RepaintDifference(), "") << c.size << "x" << c.size;
    }
}

TEST_F(Turns, AMoveCompletingTwoLinesDrawsTheRecordedOne) {
    // The last move fills the board and completes row 0 and column 0; the
    // column comes later in the line order and is the one recorded.
    const Picture pieces = PlayMoves(3, {{1, 4}, {3, 5}, {2, 8}, {6, 7}, {0, -1}});
    EXPECT_EQ(GameOver, 1);
    EXPECT_EQ(WinStart, 0);
    EXPECT_EQ(WinEnd, 6);
    const Picture expected = WithMarker(pieces, "WINNER", kPlayerMarker);
    EXPECT_EQ(RedLineDifference(Client(), expected, 3, 0, 6), "") << "one line, down column 0; no draw";
}

TEST_F(Turns, ARightClickAnywhereStartsANewGame) {
    // Each ending leaves its own marker, which the new game must erase; the
    // last line's ends stay recorded.
    const struct {
        const char* ending;
        Moves moves;
    } endings[] = {
        {"the user's win", {{0, 3}, {1, 4}, {2, -1}}},
        {"the computer's win", {{0, 3}, {1, 4}, {8, 5}}},
        {"a draw", {{0, 1}, {2, 4}, {3, 5}, {7, 6}, {8, -1}}},
    };
    for (const auto& e : endings) {
        for (CPoint p : {CellCentre(3, 4), kSize5Point, CPoint(540, 360)}) {
            Start();
            PlayMoves(3, e.moves);
            ASSERT_EQ(GameOver, 1) << e.ending;
            const int winStart = WinStart, winEnd = WinEnd;
            Program().RightClick(p.x, p.y);
            EXPECT_EQ(BoardCells(), Cells{}) << e.ending;
            EXPECT_EQ(GameOver, 0) << e.ending;
            EXPECT_EQ(WinStart, winStart) << e.ending;
            EXPECT_EQ(WinEnd, winEnd) << e.ending;
            EXPECT_EQ(Difference(Client(), NewGamePicture(1, 3)), "") << e.ending << " at " << p.x << "," << p.y;
            EXPECT_EQ(RepaintDifference(), "") << e.ending;
        }
    }
}

}  // namespace
}  // namespace gametest
