// Zeroes every variable of the game state directly, as at program load,
// so that no test leans on ResetBoard or SetBoardConfiguration to start clean.
#pragma once

#include <algorithm>
#include <iterator>

#include "rules/rules.h"

inline void ZeroRulesState() {
    BoardSize = Opponent = 0;
    std::fill(std::begin(Board), std::end(Board), 0);
    GameOver = 0;
    BoardLeft = BoardTop = BoardWidth = BoardHeight = 0;
    BoardCols = BoardRows = CellCount = 0;
    WinStart = WinEnd = 0;
}
