// Grid geometry: client points to cells and cells to pixel positions.
#include "rules/rules.h"

namespace {

// Without a configuration every cell sits at column 0, row 0 rather than
// dividing by zero.
int ColumnOf(int cell) { return BoardRows > 0 ? cell % BoardRows : 0; }
int RowOf(int cell) { return BoardCols > 0 ? cell / BoardCols : 0; }

}  // namespace

bool InsideBoard(int x, int y) {
    return BoardLeft < x && x < BoardLeft + BoardWidth &&
           BoardTop < y && y < BoardTop + BoardHeight;
}

int CellFromPoint(int x, int y) {
    const int column = (x - BoardLeft) / CELL_SIZE;
    const int row = (y - BoardTop) / CELL_SIZE;
    return column + row * BoardRows;
}

int CellLeft(int cell) { return ColumnOf(cell) * CELL_SIZE + BoardLeft; }
int CellTop(int cell) { return RowOf(cell) * CELL_SIZE + BoardTop; }
int CellCenterX(int cell) { return CellLeft(cell) + CELL_SIZE / 2; }
int CellCenterY(int cell) { return CellTop(cell) + CELL_SIZE / 2; }
