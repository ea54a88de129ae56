// Long random streams of input: whatever arrives, the position stays a
// legal one, the end of the game agrees with it, and the window always
// matches its saved picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

// Whether the player holds a whole row, column or main diagonal.
bool HoldsLine(int size, int player) {
    const auto at = [size](int row, int col) { return Board[row * size + col]; };
    bool diagonal = true, anti = true;
    for (int i = 0; i < size; ++i) {
        bool row = true, col = true;
        for (int j = 0; j < size; ++j) {
            row = row && at(i, j) == player;
            col = col && at(j, i) == player;
        }
        if (row || col) return true;
        diagonal = diagonal && at(i, i) == player;
        anti = anti && at(i, size - 1 - i) == player;
    }
    return diagonal || anti;
}

// "" when the state is a legal position of a game in progress or ended.
std::string PositionFault() {
    if (BoardSize < 3 || BoardSize > 5 || CellCount != BoardSize * BoardSize) return "bad size";
    int blue = 0, red = 0, empty = 0;
    for (int i = 0; i < MAX_CELLS; ++i) {
        if (Board[i] < 0 || Board[i] > 2) return "cell " + std::to_string(i) + " holds " + std::to_string(Board[i]);
        if (i >= CellCount && Board[i] != 0) return "cell " + std::to_string(i) + " beyond the board";
        if (i < CellCount) (Board[i] == 1 ? blue : Board[i] == 2 ? red : empty)++;
    }
    const bool line = HoldsLine(BoardSize, 1) || HoldsLine(BoardSize, 2);
    if (GameOver != (line || empty == 0 ? 1 : 0)) return "GameOver disagrees with the position";
    if (!GameOver && blue != red) return "running with " + std::to_string(blue) + " blue, " + std::to_string(red) + " red";
    if (blue != red && blue != red + 1) return "piece counts " + std::to_string(blue) + "/" + std::to_string(red);
    return "";
}

// The radio buttons show the options in force.
std::string ButtonFault(const Picture& client) {
    static const Picture on = Resource("BUTTON1H"), off = Resource("BUTTON1");
    for (int i = 0; i < 2; ++i)
        if (client.Crop(kOpponentButtons[i]) != (Opponent == i + 1 ? on : off)) return "opponent buttons";
    for (int i = 0; i < 3; ++i)
        if (client.Crop(kSizeButtons[i]) != (BoardSize == i + 3 ? on : off)) return "size buttons";
    return "";
}

class RandomStreams : public GameTest {
protected:
    // One random event; returns what it was, for failure messages.
    std::string RandomEvent(std::mt19937& rng) {
        const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const auto coord = [&](int span) {
            const int kind = pick(0, 9);
            return kind == 0 ? pick(-40000, 40000) : kind == 1 ? pick(-20, -1) : pick(0, span);
        };
        switch (pick(0, 19)) {
            case 0: {
                const int x = coord(560), y = coord(420);
                Program().RightClick(x, y);
                return "right " + std::to_string(x) + " " + std::to_string(y);
            }
            case 1: {
                const UINT id = static_cast<UINT>(pick(101, 103));
                Program().Command(id);
                return "command " + std::to_string(id);
            }
            case 2: {
                const int l = pick(-50, 560), t = pick(-50, 400);
                Program().Expose(inside::ShellRectOf(CRect(l, t, l + pick(1, 300), t + pick(1, 300))));
                return "expose";
            }
            case 3:
            case 4: {
                const std::time_t second = pick(0, 1 << 30);
                SetClock(second);
                return "clock " + std::to_string(second);
            }
            case 5:
            case 6: {  // the panel
                const int x = pick(355, 505), y = pick(30, 125);
                Click(CPoint(x, y));
                return "left " + std::to_string(x) + " " + std::to_string(y);
            }
            default: {
                const int x = coord(340), y = coord(350);
                Click(CPoint(x, y));
                return "left " + std::to_string(x) + " " + std::to_string(y);
            }
        }
    }
};

TEST_F(RandomStreams, KeepALegalPositionAndASavedWindow) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Start();
        std::mt19937 rng(seed);
        for (int n = 0; n < 1000; ++n) {
            const std::string event = RandomEvent(rng);
            const std::string where = "seed " + std::to_string(seed) + ", event " + std::to_string(n) + ": " + event;
            ASSERT_NE(inside::MainWnd(), nullptr) << where;
            ASSERT_EQ(PositionFault(), "") << where;
            const std::string repaint = RepaintDifference();
            ASSERT_EQ(repaint, "") << where;
            ASSERT_EQ(ButtonFault(Client()), "") << where;
        }
    }
}

}  // namespace
}  // namespace gametest
