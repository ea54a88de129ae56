// The game state: the global variables and the three board configurations.
#include "rules/rules.h"

// Every variable holds 0 until the first set-up.
int32_t BoardSize = 0;
int32_t Opponent = 0;
int32_t Board[MAX_CELLS] = {};
uint8_t GameOver = 0;

int32_t BoardLeft = 0;
int32_t BoardTop = 0;
int32_t BoardWidth = 0;
int32_t BoardHeight = 0;
int32_t BoardCols = 0;
int32_t BoardRows = 0;
int32_t CellCount = 0;

int32_t WinStart = 0;
int32_t WinEnd = 0;

namespace {

// Every grid is centred on this client point, whatever its size.
constexpr int kGridCentreX = 177;
constexpr int kGridCentreY = 187;

}  // namespace

void SetBoardConfiguration(int size) {
    if (size < 3 || size > 5) {
        return;
    }
    const int span = size * CELL_SIZE;
    BoardSize = size;
    BoardLeft = kGridCentreX - span / 2;
    BoardTop = kGridCentreY - span / 2;
    BoardWidth = span;
    BoardHeight = span;
    BoardCols = size;
    BoardRows = size;
    CellCount = size * size;
}

void ResetBoard() {
    GameOver = 0;
    for (int32_t& cell : Board) {
        cell = 0;
    }
}
