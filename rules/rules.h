// The game in progress: board state, grid geometry, line detection,
// outcome of a move and the computer opponents' choice of a cell.
// Plain functions over global state; nothing here draws.
#pragma once

#include <cstdint>
#include <ctime>

// ---- Game state -----------------------------------------------------------

constexpr int CELL_SIZE = 60;
constexpr int MAX_CELLS = 25;

extern int32_t BoardSize;   // N of the N x N board: 3, 4 or 5 (0 before set-up)
extern int32_t Opponent;    // 1 Random Joe, 2 Win/Lose Bob
extern int32_t Board[MAX_CELLS];  // 0 empty, 1 the user's piece, 2 the computer's
extern uint8_t GameOver;    // 1 once the current game has ended

extern int32_t BoardLeft;   // client x of the grid's top-left corner
extern int32_t BoardTop;    // client y of the grid's top-left corner
extern int32_t BoardWidth;
extern int32_t BoardHeight;
extern int32_t BoardCols;   // always BoardSize
extern int32_t BoardRows;   // always BoardSize
extern int32_t CellCount;   // BoardSize squared

extern int32_t WinStart;    // first cell of the line recorded last
extern int32_t WinEnd;      // last cell of the line recorded last

// Writes BoardSize and the grid geometry for a size of 3, 4 or 5.
// Any other size leaves the state unchanged.
void SetBoardConfiguration(int size);
// Clears GameOver and all 25 cells; WinStart and WinEnd keep their values.
void ResetBoard();

// ---- Geometry (client coordinates) ----------------------------------------

bool InsideBoard(int x, int y);    // strictly inside the grid on all four sides
int CellFromPoint(int x, int y);   // for a point InsideBoard accepts
int CellLeft(int cell);
int CellTop(int cell);
int CellCenterX(int cell);
int CellCenterY(int cell);

// ---- Lines and outcome ----------------------------------------------------

struct Outcome {
    int32_t winner;  // 0, or the code of the player who completed a line
    bool draw;       // no line and no empty cell in play
};

void CheckLines3(int player);
void CheckLines4(int player);
void CheckLines5(int player);
bool WouldWin(int player, int cell);
// Whether the player has a complete line on the current board; unlike the
// checks above it changes nothing, not even WinStart and WinEnd.
bool HasCompleteLine(int player);
Outcome EvaluatePosition(int player);

// ---- The opponents' choice of a cell --------------------------------------

// The calendar clock that seeds every random choice; tests replace it.
using ClockFunction = std::time_t (*)(std::time_t*);
extern ClockFunction RulesClock;

// Reseeds from the clock, then rand() % CellCount until an empty cell;
// -1 when no cell in play is empty (play never asks then).
int RandomCell();
// Lowest cell completing the computer's line, else highest cell blocking
// the user's, else RandomCell().
int WinLoseBobCell();
