// The computer opponents' choice of a cell: Random Joe's random empty cell
// and Win/Lose Bob's win, block or random cell. Nothing here changes state.
#include <cstdlib>

#include "rules/rules.h"

namespace {

constexpr int kUser = 1;
constexpr int kComputer = 2;

std::time_t CalendarClock(std::time_t* out) { return std::time(out); }

bool AnyEmptyCellInPlay() {
    for (int i = 0; i < CellCount && i < MAX_CELLS; ++i) {
        if (Board[i] == 0) return true;
    }
    return false;
}

}  // namespace

ClockFunction RulesClock = CalendarClock;

// Never called without an empty cell in play; if it were, it answers -1
// instead of searching forever.
int RandomCell() {
    std::srand(static_cast<unsigned>(RulesClock(nullptr)));
    if (!AnyEmptyCellInPlay()) return -1;
    int cell;
    do {
        cell = std::rand() % CellCount;
    } while (Board[cell] != 0);
    return cell;
}

int WinLoseBobCell() {
    const int count = CellCount < MAX_CELLS ? CellCount : MAX_CELLS;
    bool isFree[MAX_CELLS] = {};
    for (int i = 0; i < count; ++i) isFree[i] = Board[i] == 0;

    int winning = -1;
    int blocking = -1;
    for (int i = 0; i < count; ++i) {
        if (!isFree[i]) continue;
        if (WouldWin(kComputer, i)) {
            winning = i;
            break;
        }
        if (WouldWin(kUser, i)) blocking = i;
    }
    if (winning >= 0) return winning;
    if (blocking >= 0) return blocking;
    return RandomCell();
}
