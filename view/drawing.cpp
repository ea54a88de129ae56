// The main window's drawing surface: creation of the saved picture, the
// pen and the pictures; opaque pictures, sprites, the save and the repaint.
#include "view/game_wnd.h"
#include "view/layout.h"
#include "view/pictures.h"

// Drawing goes straight onto the window, while a repaint shows only the saved picture in m_memDC.
// SaveScreen copies the window into it and OnPaint copies it back, so anything drawn after the
// last save is lost where the window is repainted. Both sizes must be set before
// CreateDrawingSurface, which sizes the saved bitmap by them.
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;

void CGameWnd::CreateDrawingSurface() {
    CClientDC dc(this);
    m_memDC.CreateCompatibleDC(&dc);
    // Compatible with the window, not with m_memDC, whose first bitmap is
    // a single monochrome pixel.
    m_memBitmap.CreateCompatibleBitmap(&dc, ScreenWidth, ScreenHeight);
    m_memDC.SelectObject(&m_memBitmap);

    m_bmpBackground.LoadBitmap(PICTURE_BACKGROUND);
    m_bmpBoard3.LoadBitmap(PICTURE_BOARD3);
    m_bmpBoard4.LoadBitmap(PICTURE_BOARD4);
    m_bmpBoard5.LoadBitmap(PICTURE_BOARD5);
    m_bmpButton.LoadBitmap(PICTURE_BUTTON);
    m_bmpButtonH.LoadBitmap(PICTURE_BUTTON_ON);
    m_bmpBlueSprite.LoadBitmap(PICTURE_BLUE_SPRITE);
    m_bmpBlueMask.LoadBitmap(PICTURE_BLUE_MASK);
    m_bmpRedSprite.LoadBitmap(PICTURE_RED_SPRITE);
    m_bmpRedMask.LoadBitmap(PICTURE_RED_MASK);
    m_bmpWinner.LoadBitmap(PICTURE_WINNER);
    m_bmpDraw.LoadBitmap(PICTURE_DRAW);
    m_bmpWinnerErase.LoadBitmap(PICTURE_WINNER_ERASE);

    m_pen.CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
}

void CGameWnd::DrawPicture(CBitmap* picture, int x, int y, int width, int height) {
    CClientDC dc(this);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    memDC.SelectObject(picture);
    dc.BitBlt(x, y, width, height, &memDC, 0, 0, SRCCOPY);
}

void CGameWnd::DrawPictureAt(CBitmap* picture, const Spot& spot) {
    DrawPicture(picture, spot.x, spot.y, spot.width, spot.height);
}

void CGameWnd::DrawSprite(CBitmap* sprite, CBitmap* mask, int x, int y, int width, int height) {
    CClientDC dc(this);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    memDC.SelectObject(mask);
    // White mask pixels keep the background and black ones clear it; the OR below then adds the
    // sprite, which must be black outside its shape. Background 0x336699 under mask 0xFFFFFF and
    // sprite 0 stays 0x336699.
    dc.BitBlt(x, y, width, height, &memDC, 0, 0, SRCAND);
    memDC.SelectObject(sprite);
    dc.BitBlt(x, y, width, height, &memDC, 0, 0, SRCPAINT);
}

void CGameWnd::SaveScreen() {
    CClientDC dc(this);
    m_memDC.BitBlt(0, 0, ScreenWidth, ScreenHeight, &dc, 0, 0, SRCCOPY);
}

void CGameWnd::OnPaint() {
    // CPaintDC also validates the update region; with a CClientDC the paint messages would keep
    // coming.
    CPaintDC dc(this);
    dc.BitBlt(0, 0, ScreenWidth, ScreenHeight, &m_memDC, 0, 0, SRCCOPY);
}
