// Helpers of the presentation tests: the background colour, spots as
// rectangles, the game's main window on a headless program, and a scribble
// that changes every pixel of the window without saving it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/window/gdi.h"
#include "platform/shells/headless/headless_program.h"
#include "tests/support/inside.h"
#include "tests/support/pixel_helpers.h"
#include "view/game_wnd.h"
#include "view/layout.h"

namespace view_test {

using platform_test::CopyOf;
using platform_test::SamePixels;

inline constexpr uint32_t kPlain = PixelFromColor(RGB(195, 181, 127));

inline CRect RectOf(const Spot& s) { return CRect(s.x, s.y, s.x + s.width, s.y + s.height); }

// The running program's main window (one program runs at a time).
inline CGameWnd* GameWindow() { return static_cast<CGameWnd*>(inside::MainWnd()); }

// Every pixel of the client area replaced by its complement, drawn straight
// onto the window as any drawing is, and not saved.
inline void Scribble(CWnd* wnd) {
    const Surface& client = wnd->ClientSurface().Pixels();
    CClientDC dc(wnd);
    CBitmap inverted;
    ASSERT_TRUE(inverted.CreateCompatibleBitmap(&dc, client.Width(), client.Height()));
    Surface& pixels = *inverted.GetSurface();
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) pixels.SetPixel(x, y, ~client.Pixel(x, y) & 0xFFFFFFu);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    memDC.SelectObject(&inverted);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
}

// The program started on a 1024 x 768 screen, set up and saved.
class GameWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.Started());
        ASSERT_NE(wnd, nullptr);
    }
    const Surface& Client() const { return inside::MainClient(); }
    CRect ClientRect() const { return inside::MainClient().Bounds(); }

    HeadlessProgram program;
    CGameWnd* wnd = GameWindow();
};

}  // namespace view_test
