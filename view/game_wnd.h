// The game's main window: its drawing surface and pictures, the drawing
// operations, the turn sequence, the options panel and the menu handlers.
//
// One class, defined by the folder whose work each member does:
//   app/game_wnd.cpp     constructor, destructor, the message map
//   app/menu.cpp         OnExit, OnHelp, OnAbout
//   view/drawing.cpp     CreateDrawingSurface, DrawPicture, DrawPictureAt,
//                        DrawSprite, SaveScreen, OnPaint
//   game/turn.cpp        OnLButtonDown, OnRButtonDown, PlaceHumanPiece,
//                        CheckResult, OnStart
//   game/opponents.cpp   RandomJoeMove, WinLoseBobMove, PlaceComputerPiece
//   game/options.cpp     OnPanelClick, DrawButton, SelectOption, SetUpGame
#pragma once

#include <cstdint>

#include "platform/window/framewnd.h"
#include "platform/window/gdi.h"

// The primary screen's size, read once while the main window is made; it
// sizes the saved picture and every copy into and out of it.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

class CGameWnd : public CFrameWnd {
public:
    explicit CGameWnd(LPCTSTR className);
    ~CGameWnd() override;

    // Drawing (each through a context of its own, straight onto the window).
    void DrawPicture(CBitmap* picture, int x, int y, int width, int height);
    void DrawSprite(CBitmap* sprite, CBitmap* mask, int x, int y, int width, int height);
    // Copies the client area into the saved picture.
    void SaveScreen();

    // The game.
    void RandomJoeMove();
    void WinLoseBobMove();
    bool PlaceHumanPiece(int x, int y);
    void CheckResult(int player);
    void SelectOption(int option);
    void SetUpGame();

    // Message handlers.
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnStart();
    afx_msg void OnExit();
    afx_msg void OnHelp();
    afx_msg void OnAbout();

private:
    void CreateDrawingSurface();
    void PlaceComputerPiece(int cell);
    void OnPanelClick(CPoint point);
    void DrawPictureAt(CBitmap* picture, const struct Spot& spot);
    void DrawButton(bool on, const CRect& spot);

    CDC m_memDC;
    CBitmap m_memBitmap;
    CPen m_pen;
    CBitmap m_bmpBackground;
    CBitmap m_bmpBoard3;
    CBitmap m_bmpBoard4;
    CBitmap m_bmpBoard5;
    CBitmap m_bmpButton;
    CBitmap m_bmpButtonH;
    CBitmap m_bmpBlueSprite;
    CBitmap m_bmpBlueMask;
    CBitmap m_bmpRedSprite;
    CBitmap m_bmpRedMask;
    CBitmap* m_pSprite;
    CBitmap* m_pMask;
    CBitmap m_bmpWinner;
    CBitmap m_bmpDraw;
    CBitmap m_bmpWinnerErase;

    DECLARE_MESSAGE_MAP()
};
