// The turn sequence: a left click on the board plays the user's piece and
// the computer's answer, each followed by its outcome; new games.
#include "rules/rules.h"
#include "view/game_wnd.h"
#include "view/layout.h"

void CGameWnd::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (InsideBoard(point.x, point.y) && !GameOver) {
        if (PlaceHumanPiece(point.x, point.y)) {
            CheckResult(1);
            if (!GameOver) {
                if (Opponent == 1)
                    RandomJoeMove();
                else
                    WinLoseBobMove();
                CheckResult(2);
            }
            SaveScreen();
        }
    }
    OnPanelClick(point);
}

void CGameWnd::OnRButtonDown(UINT /*flags*/, CPoint /*point*/) { OnStart(); }

bool CGameWnd::PlaceHumanPiece(int x, int y) {
    const int cell = CellFromPoint(x, y);
    if (Board[cell] != 0) return false;
    Board[cell] = 1;
    m_pSprite = &m_bmpBlueSprite;
    m_pMask = &m_bmpBlueMask;
    DrawSprite(m_pSprite, m_pMask, CellLeft(cell), CellTop(cell), PIECE_SIZE, PIECE_SIZE);
    return true;
}

void CGameWnd::CheckResult(int player) {
    CClientDC dc(this);
    dc.SelectObject(&m_pen);
    const Outcome outcome = EvaluatePosition(player);
    if (outcome.winner != 0) {
        dc.MoveTo(CellCenterX(WinStart), CellCenterY(WinStart));
        dc.LineTo(CellCenterX(WinEnd), CellCenterY(WinEnd));
    }
    if (outcome.winner == 1)
        DrawPictureAt(&m_bmpWinner, PlayerMarkerSpot);
    else if (outcome.winner == 2)
        DrawPictureAt(&m_bmpWinner, ComputerMarkerSpot);
    else if (outcome.draw)
        DrawPictureAt(&m_bmpDraw, DrawMarkerSpot);
}

void CGameWnd::OnStart() {
    ResetBoard();
    DrawPictureAt(&m_bmpWinnerErase, PlayerMarkerSpot);
    DrawPictureAt(&m_bmpWinnerErase, ComputerMarkerSpot);
    DrawPictureAt(&m_bmpWinnerErase, DrawMarkerSpot);
    switch (BoardSize) {
        case 3: DrawPictureAt(&m_bmpBoard3, BoardPictureSpot); break;
        case 4: DrawPictureAt(&m_bmpBoard4, BoardPictureSpot); break;
        case 5: DrawPictureAt(&m_bmpBoard5, BoardPictureSpot); break;
        default: MessageBox("Error in OnStart"); break;
    }
    SaveScreen();
}
