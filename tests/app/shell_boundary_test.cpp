// The layer seen from a shell: what reaches the screen and when, the
// system's minimise and restore, paints asked while a box is open, and
// input for a window that is gone.
#include <gtest/gtest.h>

#include "platform/window/messages.h"
#include "platform/raster/raster.h"
#include "platform/window/winapp.h"
#include "platform/window/window_registry.h"
#include "res/resource.h"
#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

// A shell with a screen of its own: it copies what the layer presents, as
// a desktop shell copies to the display, and checks the copy whenever the
// loop waits for input.
class ScreenShell : public HeadlessShell {
public:
    void Present(LayerWindow* window, ShellRect rect) override {
        HeadlessShell::Present(window, rect);
        const ShellPixels client = LayerClientPixels(window);
        if (screen.width != client.width || screen.height != client.height)
            screen = Picture{client.width, client.height,
                             std::vector<uint32_t>(size_t(client.width) * client.height)};
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                screen.pixels[size_t(y) * screen.width + x] =
                    client.pixels[size_t(y) * client.stride + x];
    }
    bool WaitForInput() override {
        CWnd* wnd = AfxGetApp()->m_pMainWnd;
        screenMatchedAtWait = wnd != nullptr && screen == Snapshot(wnd->ClientSurface().Pixels());
        if (wnd != nullptr) wnd->PostMessage(WM_CLOSE);
        return true;
    }
    Picture screen;
    bool screenMatchedAtWait = false;
};

TEST(ShellBoundary, TheScreenIsUpToDateWhenTheLoopFirstWaits) {
    RulesGuard rules;
    ScreenShell shell;
    EXPECT_EQ(LayerRun(shell, "lumarow", ShellShow::Normal), 0);
    EXPECT_TRUE(shell.screenMatchedAtWait) << "the set-up drawn after the first paint was not shown";
}

TEST(ShellBoundary, StartPumpAndFinishRunTheProgramAsRunDoes) {
    RulesGuard rules;
    ScreenShell shell;
    ASSERT_TRUE(LayerStart(shell, "lumarow", ShellShow::Normal));
    ASSERT_TRUE(LayerPumpReady());
    CWnd* wnd = AfxGetApp()->m_pMainWnd;
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(shell.screen, Snapshot(wnd->ClientSurface().Pixels()));
    LayerMenuCommand(ToLayerWindow(wnd), IDM_EXIT);
    EXPECT_FALSE(LayerPumpReady()) << "File > Exit ends the program";
    EXPECT_FALSE(LayerPumpReady()) << "a pump after the end found the program running again";
    EXPECT_EQ(LayerFinish(), 0);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
}

using ShellCalls = GameTest;

TEST_F(ShellCalls, AMinimisedWindowPresentsNothingAndIsPaintedWhenRestored) {
    LayerWindow* window = Program().MainLayerWindow();
    LayerMinimized(window);
    const int presents = Program().Shell().Presents();
    PlayTurn(4, 0);
    EXPECT_EQ(Program().Shell().Presents(), presents) << "presented while minimised";

    const Picture played = Client();
    FillSurface(inside::MainWnd()->ClientSurface().Pixels(), kClientRect, 0, kClientRect);
    LayerRestored(window);
    Program().Pump();
    EXPECT_GT(Program().Shell().Presents(), presents);
    EXPECT_EQ(Difference(Client(), played), "") << "restored from the saved picture";
}

TEST_F(ShellCalls, APaintAskedWhileABoxIsOpenIsDoneAtOnce) {
    PlayTurn(4, 0);
    const Picture before = Client();
    LayerWindow* window = Program().MainLayerWindow();
    const CRect covered(0, 0, 200, 150);
    Picture duringBox;
    Program().Shell().SetWhileBoxOpen([&] {
        // The box covered part of the window, and went.
        FillSurface(inside::MainWnd()->ClientSurface().Pixels(), covered, 0, covered);
        LayerPaintNow(window, ShellRect{covered.left, covered.top, covered.right, covered.bottom});
        duringBox = Client();
    });
    Program().Command(IDM_HELP);
    EXPECT_EQ(Difference(duringBox, before), "");
}

// The window made smaller than the game, played in, and made large again:
// every cell shows what the game drew, also where it was hidden, so a click
// never lands on a cell that looks otherwise than it is.
TEST_F(ShellCalls, AWindowPlayedInWhileSmallShowsTheWholeGameWhenLargeAgain) {
    struct Case {
        const char* what;
        ShellSize small;
    };
    const Case cases[] = {{"the board's right half hidden", {150, 370}},
                          {"all but the top-left corner hidden", {120, 130}},
                          {"nothing shown", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        LayerWindow* window = Program().MainLayerWindow();
        PlayTurn(8, 2);  // pieces where the window will be cut off
        LayerClientResized(window, c.small.width, c.small.height);
        Program().Pump();
        Program().RightClick(5, 5);
        PlayTurn(0, 6);
        LayerClientResized(window, kClientSize.cx, kClientSize.cy);
        Program().Pump();
        const Picture played = WithPiece(WithPiece(NewGamePicture(1, 3), 3, 0, "BLUESPRITE"),
                                         3, 6, "REDSPRITE");
        EXPECT_EQ(Difference(Client(), played), "") << "after a turn while small";

        LayerClientResized(window, c.small.width, c.small.height);
        Program().Command(IDM_START);
        LayerClientResized(window, kClientSize.cx, kClientSize.cy);
        Program().Pump();
        EXPECT_EQ(Difference(Client(), NewGamePicture(1, 3)), "") << "after a new game while small";
        EXPECT_EQ(RepaintDifference(), "");
    }
}

TEST_F(ShellCalls, InputForAWindowThatIsGoneIsIgnored) {
    LayerWindow* window = Program().MainLayerWindow();
    Program().Command(IDM_EXIT);
    ASSERT_TRUE(Program().Quit());
    LayerMouseDown(window, ShellButton::Left, 100, 100);
    LayerMenuCommand(window, IDM_START);
    LayerCloseRequest(window);
    LayerPaintNow(window, ShellRect{0, 0, 10, 10});
    LayerClientResized(window, 10, 10);
    EXPECT_EQ(LayerClientPixels(window).pixels, nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg)) << "queued for a window that is gone";
}

}  // namespace
}  // namespace gametest
