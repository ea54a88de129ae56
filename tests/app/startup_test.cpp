// Start-up: the window the shell is asked for, placed on the screen, the
// first paint before the set-up, the first game, and a start requested as
// minimised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/winapp.h"
#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

using StartUp = GameTest;

TEST_F(StartUp, ShowsA3x3GameAgainstRandomJoe) {
    EXPECT_EQ(BoardSize, 3);
    EXPECT_EQ(Opponent, 1);
    EXPECT_EQ(CellCount, 9);
    EXPECT_EQ(GameOver, 0);
    EXPECT_EQ(BoardCells(), Cells{});
    ASSERT_NE(inside::MainWnd(), nullptr);
    EXPECT_EQ(inside::MainWnd()->Title(), "Lumarow");

    const Picture client = Client();
    const Picture on = Resource("BUTTON1H"), off = Resource("BUTTON1");
    const struct {
        const char* name;
        CRect spot;
        bool lit;
    } buttons[] = {
        {"Random Joe", kOpponentButtons[0], true}, {"Win/Lose Bob", kOpponentButtons[1], false},
        {"3x3", kSizeButtons[0], true},            {"4x4", kSizeButtons[1], false},
        {"5x5", kSizeButtons[2], false},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(client.Crop(b.spot), b.lit ? on : off) << b.name;

    EXPECT_EQ(Difference(client, NewGamePicture(1, 3)), "");
    EXPECT_EQ(RepaintDifference(), "") << "the first set-up is saved";
}

// A shell that keeps what the client area showed at every presentation,
// with the options in force at that moment.
class RecordingShell : public HeadlessShell {
public:
    struct Shot {
        int32_t boardSize;
        int32_t opponent;
        Picture client;
    };
    void Present(LayerWindow* window, ShellRect rect) override {
        HeadlessShell::Present(window, rect);
        CWnd* wnd = AfxGetApp()->m_pMainWnd;
        shots.push_back({BoardSize, Opponent, Snapshot(wnd->ClientSurface().Pixels())});
    }
    std::vector<Shot> shots;
};

TEST(StartUpOrder, TheFirstPaintArrivesBeforeTheSetUp) {
    RulesGuard rules;
    RecordingShell shell;
    ASSERT_TRUE(LayerStart(shell, "lumarow", ShellShow::Normal));
    CWnd* wnd = AfxGetApp()->m_pMainWnd;
    ASSERT_NE(wnd, nullptr);

    EXPECT_EQ(shell.Log(), (std::vector<std::string>{"create", "show normal"}));
    ASSERT_FALSE(shell.shots.empty()) << "UpdateWindow presents the first paint";
    EXPECT_EQ(shell.shots[0].boardSize, 0) << "the first paint came after the set-up";
    EXPECT_EQ(shell.shots[0].opponent, 0);
    EXPECT_NE(shell.shots[0].client, NewGamePicture(1, 3));
    EXPECT_EQ(BoardSize, 3);
    EXPECT_EQ(Difference(Snapshot(wnd->ClientSurface().Pixels()), NewGamePicture(1, 3)), "");

    LayerFinish();
}

// A shell that keeps what it was asked to make.
class CreationShell : public HeadlessShell {
public:
    ShellSize CreateNative(LayerWindow* window, const ShellWindowDesc& desc) override {
        asked = desc;
        title = desc.title;
        menuName = desc.menuName ? desc.menuName : "(none)";
        iconName = desc.iconName ? desc.iconName : "(none)";
        programName = desc.programName;
        return HeadlessShell::CreateNative(window, desc);
    }
    ShellWindowDesc asked;
    std::string title, menuName, iconName, programName;
};

TEST(StartUpWindow, IsAFramedWindowWithTheMenuTheIconAndTheArrow) {
    RulesGuard rules;
    CreationShell shell;
    ASSERT_TRUE(LayerStart(shell, "/usr/games/lumarow", ShellShow::Normal));
    EXPECT_EQ(shell.title, "Lumarow");
    EXPECT_TRUE(shell.asked.caption);
    EXPECT_TRUE(shell.asked.sizingBorder);
    EXPECT_TRUE(shell.asked.minimizeBox);
    EXPECT_TRUE(shell.asked.maximizeBox);
    EXPECT_TRUE(shell.asked.clientEdge);
    EXPECT_EQ(shell.menuName, "MYMENU");
    EXPECT_NE(shell.asked.menu, nullptr);
    EXPECT_EQ(shell.iconName, "MYICON");
    EXPECT_GT(shell.asked.iconCount, 0u);
    EXPECT_TRUE(shell.asked.arrowCursor);
    EXPECT_EQ(shell.programName, "lumarow");
    LayerFinish();
}

TEST_F(StartUp, TheWindowIsCentredOnTheScreen) {
    const struct {
        CSize screen;
        CRect outer;
    } cases[] = {
        {{1024, 768}, {232, 174, 792, 594}},
        {{1025, 768}, {232, 174, 792, 594}},  // the odd half pixel is dropped
        {{640, 400}, {40, -10, 600, 410}},    // partly off a small screen
        {{1024, 419}, {232, 0, 792, 420}},    // -1 / 2 rounds towards zero
    };
    for (const auto& c : cases) {
        Start(c.screen);
        const CRect outer = inside::MainWnd()->Desc().outer;
        EXPECT_EQ(outer, c.outer) << c.screen.cx << "x" << c.screen.cy << ": (" << outer.left
                                  << ", " << outer.top << ")-(" << outer.right << ", "
                                  << outer.bottom << ")";
        EXPECT_EQ(inside::MainClient().Width(), kClientSize.cx);
        EXPECT_EQ(inside::MainClient().Height(), kClientSize.cy);
    }
}

TEST_F(StartUp, MinimisedStillSetsUpAndARestoreShowsTheGame) {
    Start(CSize(1024, 768), "lumarow", ShellShow::Minimized);
    EXPECT_EQ(Program().Shell().Log(), (std::vector<std::string>{"create", "show minimized"}));
    EXPECT_EQ(inside::MainWnd()->ShowState(), SW_SHOWMINIMIZED);
    EXPECT_EQ(Program().Shell().Presents(), 0) << "nothing reaches the screen while minimised";
    EXPECT_EQ(BoardSize, 3);
    EXPECT_EQ(Opponent, 1);

    // Restored, the system uncovers the whole client area.
    inside::MainWnd()->ShowWindow(SW_RESTORE);
    Program().Expose(inside::ShellRectOf(kClientRect));
    EXPECT_EQ(inside::MainWnd()->ShowState(), SW_SHOWNORMAL);
    EXPECT_EQ(Difference(Client(), NewGamePicture(1, 3)), "");

    PlayTurn(0, 8);
    EXPECT_EQ(RepaintDifference(), "");
}

}  // namespace
}  // namespace gametest
