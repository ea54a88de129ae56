// The options panel and the first set-up: opponent and board size chosen
// by clicks on the panel, each choice starting a new game.
#include "rules/rules.h"
#include "view/game_wnd.h"
#include "view/layout.h"

// Maps a click to an option number from 1 to 5; where areas overlap, the later test wins. A click
// on the panel outside the five areas leaves 0, so the current game goes on.
void CGameWnd::OnPanelClick(CPoint point) {
    if (!PanelArea.PtInRect(point)) return;
    int option = 0;
    if (RandomJoeArea.PtInRect(point)) option = 1;
    if (WinLoseBobArea.PtInRect(point)) option = 2;
    if (Size3Area.PtInRect(point)) option = 3;
    if (Size4Area.PtInRect(point)) option = 4;
    if (Size5Area.PtInRect(point)) option = 5;
    if (option != 0) SelectOption(option);
}

void CGameWnd::DrawButton(bool on, const CRect& spot) {
    DrawPicture(on ? &m_bmpButtonH : &m_bmpButton, spot.left, spot.top, spot.Width(), spot.Height());
}

// Options 3 to 5 double as the value passed on: 4 calls SetBoardConfiguration(4), lights
// Size4Button and redraws the other two unlit. Any value but 1 or 2 takes that branch.
void CGameWnd::SelectOption(int option) {
    if (option == 1 || option == 2) {
        Opponent = option;
        DrawButton(option == 1, RandomJoeButton);
        DrawButton(option == 2, WinLoseBobButton);
    } else {
        SetBoardConfiguration(option);
        DrawButton(option == 3, Size3Button);
        DrawButton(option == 4, Size4Button);
        DrawButton(option == 5, Size5Button);
    }
    OnStart();
}

void CGameWnd::SetUpGame() {
    SetBoardConfiguration(3);
    Opponent = 1;
    // The background goes first so that it cannot cover the buttons; those lit must match the
    // defaults set above.
    DrawPictureAt(&m_bmpBackground, BackgroundSpot);
    DrawButton(true, RandomJoeButton);
    DrawButton(false, WinLoseBobButton);
    DrawButton(true, Size3Button);
    DrawButton(false, Size4Button);
    DrawButton(false, Size5Button);
    OnStart();
}
