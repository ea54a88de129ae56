// What a move means for the game: a win, a draw, or play goes on.
#include "rules/rules.h"

namespace {

void CheckLinesOfCurrentSize(int player) {
    switch (BoardSize) {
        case 3: CheckLines3(player); break;
        case 4: CheckLines4(player); break;
        case 5: CheckLines5(player); break;
        default: break;
    }
}

bool NoEmptyCellInPlay() {
    for (int i = 0; i < CellCount; ++i) {
        if (Board[i] == 0) return false;
    }
    return true;
}

}  // namespace

// Called only while the game runs, so GameOver is 0 on entry.
Outcome EvaluatePosition(int player) {
    CheckLinesOfCurrentSize(player);
    Outcome outcome{GameOver == 1 ? player : 0, false};
    bool full = true;
    if (outcome.winner != player) {
        full = NoEmptyCellInPlay();
        if (full) GameOver = 1;
    }
    outcome.draw = outcome.winner == 0 && full;
    return outcome;
}
