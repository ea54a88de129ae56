// The computer's answer: Random Joe or Win/Lose Bob chooses a cell, then
// the red piece goes onto it.
#include "rules/rules.h"
#include "view/game_wnd.h"
#include "view/layout.h"

void CGameWnd::PlaceComputerPiece(int cell) {
    if (cell < 0) return;  // no empty cell: the turn sequence never asks then
    Board[cell] = 2;
    m_pSprite = &m_bmpRedSprite;
    m_pMask = &m_bmpRedMask;
    DrawSprite(m_pSprite, m_pMask, CellLeft(cell), CellTop(cell), PIECE_SIZE, PIECE_SIZE);
}

void CGameWnd::RandomJoeMove() { PlaceComputerPiece(RandomCell()); }

void CGameWnd::WinLoseBobMove() { PlaceComputerPiece(WinLoseBobCell()); }
