// The menu: Start, Help, About and Exit reach their handlers; the boxes'
// exact texts; the end of the program; the error box of a new game
// without a board; input while a box is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/messages.h"
#include "platform/window/winapp.h"
#include "tests/support/game_fixture.h"

namespace gametest {
namespace {

constexpr UINT kExit = 100, kStart = 101, kHelp = 102, kAbout = 103;

// Written out here, independently of the program's own copy.
const char kHelpText[] =
    "                  Instructions      \n \n2 Computer AI modes are available. \n \n"
    "Random Joe: \n  Makes legal but random moves. \n \nWin/Lose Bob: \n"
    "  If He has a wining move, He takes it. \n  If He will lose, He blocks. \n"
    "  Otherwise, He make a random move.\n \n";
const char kAboutText[] =
    "            Lumarow      \n --------------------------------------\n \n"
    " Another Brevanth Production \n February 2002 \n \n"
    " Made with C++20, CMake and GoogleTest \n \n";

// The first position that differs, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    if (i == actual.size() && i == expected.size()) return "";
    return "differs at character " + std::to_string(i) + " of " + std::to_string(expected.size());
}

using Menu = GameTest;

TEST_F(Menu, HelpAndAboutShowTheirTextsOwnedByTheWindow) {
    PlayTurn(4, 0);
    const Picture before = Client();
    const Cells board = BoardCells();
    const struct {
        UINT id;
        const char* text;
        const char* caption;
    } cases[] = {{kHelp, kHelpText, "Help"}, {kAbout, kAboutText, "About"}};
    for (const auto& c : cases) {
        const size_t shown = Program().Shell().Boxes().size();
        Program().Command(c.id);
        ASSERT_EQ(Program().Shell().Boxes().size(), shown + 1) << c.caption;
        const HeadlessShell::BoxRecord& box = Program().Shell().Boxes().back();
        EXPECT_EQ(FirstDifference(box.text, c.text), "") << c.caption << ": [" << box.text << "]";
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.owner, Program().MainLayerWindow());
        // The game goes on from the same position.
        EXPECT_EQ(BoardCells(), board);
        EXPECT_EQ(Client(), before);
    }
    EXPECT_EQ(std::string(kHelpText).size(), 250u);
    PlayTurn(8, 2);
}

TEST_F(Menu, StartBeginsANewGameWithTheSameOptions) {
    Click(kWinLoseBobPoint);
    Click(kSize4Point);
    PlayTurn(5, 0);
    Program().Command(kStart);
    EXPECT_EQ(BoardCells(), Cells{});
    EXPECT_EQ(Opponent, 2);
    EXPECT_EQ(BoardSize, 4);
    EXPECT_EQ(Difference(Client(), NewGamePicture(2, 4)), "");
    EXPECT_EQ(RepaintDifference(), "");
}

TEST_F(Menu, ExitClosesTheWindowAndEndsWithZero) {
    PlayTurn(4, 0);
    Program().Command(kExit);
    EXPECT_TRUE(Program().Quit());
    EXPECT_EQ(Program().ExitCode(), 0);
    EXPECT_EQ(inside::MainWnd(), nullptr) << "the window object is gone";
    const std::vector<std::string>& log = Program().Shell().Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "hide") << "hidden first";
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_TRUE(Program().Shell().Boxes().empty()) << "nothing is asked";
}

// Feeds the real message loop one input after the start; the loop must end
// by itself, not by running out of input.
class OneInputShell : public HeadlessShell {
public:
    explicit OneInputShell(UINT message, WPARAM wParam) : message_(message), wParam_(wParam) {}
    bool WaitForInput() override {
        CWnd* wnd = AfxGetApp()->m_pMainWnd;
        if (sent_ || wnd == nullptr) {
            starved = true;
            return false;
        }
        sent_ = true;
        wnd->PostMessage(message_, wParam_, 0);
        return true;
    }
    bool starved = false;

private:
    UINT message_;
    WPARAM wParam_;
    bool sent_ = false;
};

TEST(ProgramEnd, ExitAndTheCloseBoxEndTheLoopWithZero) {
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } cases[] = {{"File > Exit", WM_COMMAND, kExit}, {"close box", WM_CLOSE, 0}};
    for (const auto& c : cases) {
        RulesGuard rules;
        OneInputShell shell(c.message, c.wParam);
        EXPECT_EQ(AfxWinMain(shell, "lumarow", SW_SHOWNORMAL), 0) << c.name;
        EXPECT_FALSE(shell.starved) << c.name << ": the loop ran out of input instead";
        EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr) << c.name;
        EXPECT_EQ(shell.Log().back(), "destroy") << c.name;
    }
}

TEST_F(Menu, ANewGameWithoutABoardPictureShowsTheErrorThenSaves) {
    const struct {
        const char* path;
        const char* caption;
    } cases[] = {{"/some/dir/lumarow.exe", "lumarow"}, {"C:\\Games\\Five.In.Row.exe", "Five.In.Row"}};
    for (const auto& c : cases) {
        Start(CSize(1024, 768), c.path);
        PlayTurn(0, 3);
        PlayTurn(1, 4);
        PlayTurn(2, -1);  // the user wins: a marker is shown
        Picture expected = Client();
        BoardSize = 7;
        Program().Command(kStart);

        ASSERT_EQ(Program().Shell().Boxes().size(), 1u) << c.path;
        const HeadlessShell::BoxRecord& box = Program().Shell().Boxes()[0];
        EXPECT_EQ(box.text, "Error in OnStart");
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.owner, Program().MainLayerWindow());
        // Running again, the markers erased; the board area keeps its pieces.
        EXPECT_EQ(GameOver, 0);
        EXPECT_EQ(BoardCells(), Cells{});
        expected.Paste(Resource("WINNERERASE"), kPlayerMarker.x, kPlayerMarker.y);
        EXPECT_EQ(Difference(Client(), expected), "") << c.path;
        EXPECT_EQ(RepaintDifference(), "") << c.path << ": saved after the box";
    }
}

TEST_F(Menu, InputWhileABoxIsOpenHasNoEffect) {
    PlayTurn(4, 0);
    const Picture before = Client();
    const Cells board = BoardCells();
    Program().Shell().SetWhileBoxOpen([this] {
        ClickCell(8);
        Click(kWinLoseBobPoint);
        Click(kSize5Point);
        Program().RightClick(100, 100);
        Program().Command(kStart);
        Program().Command(kAbout);
        Program().Command(kExit);
        Program().Close();
        // An expose meanwhile costs the game nothing (that the paint is
        // done at once is ShellCalls.APaintAskedWhileABoxIsOpenIsDoneAtOnce).
        Program().Expose(inside::ShellRectOf(CRect(0, 0, 300, 300)));
    });
    Program().Command(kHelp);
    Program().Pump();

    EXPECT_EQ(Program().Shell().Boxes().size(), 1u);
    ASSERT_NE(inside::MainWnd(), nullptr);
    EXPECT_FALSE(Program().Quit());
    EXPECT_EQ(BoardCells(), board);
    EXPECT_EQ(Opponent, 1);
    EXPECT_EQ(BoardSize, 3);
    EXPECT_EQ(Difference(Client(), before), "");
    EXPECT_EQ(RepaintDifference(), "");
}

}  // namespace
}  // namespace gametest
