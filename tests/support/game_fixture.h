// The game run headlessly for a test: the rules state zeroed and a clock
// the test sets, the program started as the real entry point starts it,
// and helpers to play turns through clicks and to check what the window
// shows. Places are written out here, not taken from the game's layout.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>

#include "platform/shells/headless/headless_program.h"
#include "tests/support/inside.h"
#include "rules/rules.h"
#include "tests/support/picture.h"

namespace gametest {

// The calendar second that the opponents' random choices see.
void SetClock(std::time_t second);

// Zeroes every global of the game state (WinStart and WinEnd included)
// and sets the test clock to its first second.
void ClearRulesState();

// Zeroes every global of the game state (WinStart and WinEnd included) and
// puts the test clock in place; the real clock is back when it goes.
class RulesGuard {
public:
    RulesGuard();
    ~RulesGuard();
    RulesGuard(const RulesGuard&) = delete;
    RulesGuard& operator=(const RulesGuard&) = delete;

private:
    ClockFunction saved_;
};

using Cells = std::array<int32_t, MAX_CELLS>;
Cells BoardCells();

// Client places of the window (classic metrics).
inline const CSize kClientSize{548, 370};
inline const CRect kClientRect{0, 0, 548, 370};
inline const CPoint kRandomJoePoint{420, 47};
inline const CPoint kWinLoseBobPoint{420, 68};
inline const CPoint kSize3Point{383, 100};
inline const CPoint kSize4Point{428, 100};
inline const CPoint kSize5Point{470, 100};
inline const CRect kOpponentButtons[2] = {{365, 40, 380, 55}, {365, 60, 380, 75}};
inline const CRect kSizeButtons[3] = {{378, 102, 393, 117}, {420, 102, 435, 117}, {463, 102, 478, 117}};
inline const CPoint kPlayerMarker{340, 217};
inline const CPoint kComputerMarker{431, 217};
inline const CPoint kDrawMarker{387, 245};
inline const CPoint kBoardPicture{23, 33};

// The centre of a cell of an N x N board, and the 50 x 50 square that a
// piece on it shows.
CPoint CellCentre(int size, int cell);
CRect PieceSquare(int size, int cell);

// What a new game shows with these options, before any move.
Picture NewGamePicture(int opponent, int size);
// `before` with the piece's square of each cell showing the sprite.
Picture WithPiece(Picture before, int size, int cell, const char* sprite);
// `before` with a marker ("WINNER", "DRAW") at a spot.
Picture WithMarker(Picture before, const char* marker, CPoint spot);

// "" when `actual` is `without` plus a pure red line, 5 pixels wide, from the
// centre of cell `from` to the centre of cell `to`: every pixel of the
// segment is red and every other change is red and within 3 pixels of it.
std::string RedLineDifference(const Picture& actual, const Picture& without, int size, int from,
                              int to);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { program_.reset(); }

    // (Re)starts the program; the rules state is zeroed first.
    void Start(CSize screen = CSize(1024, 768), const char* path = "lumarow",
               ShellShow show = ShellShow::Normal);
    HeadlessProgram& Program() { return *program_; }
    Picture Client() const { return Snapshot(inside::MainClient()); }

    void Click(CPoint p) { program_->LeftClick(p.x, p.y); }
    void ClickCell(int cell) { Click(CellCentre(BoardSize, cell)); }
    // Sets the clock so that the random choice answers the user's piece on
    // userCell with computerCell (Random Joe, or Win/Lose Bob when he has
    // nothing to win or block).
    void SteerReply(int userCell, int computerCell);
    // The user plays userCell and the computer answers computerCell; -1 when
    // the user's move ends the game.
    void PlayTurn(int userCell, int computerCell);

    // Uncovers the whole client area and lets it repaint: "" when that
    // changed no pixel, i.e. the saved picture matches the window.
    std::string RepaintDifference();

private:
    RulesGuard rules_;
    std::unique_ptr<HeadlessProgram> program_;
};

}  // namespace gametest
