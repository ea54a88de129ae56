// The saved picture and the repaint: a repaint shows the window as the last
// save left it, restores exactly the part that needed painting, keeps the
// screen size read at start-up, and the window frees it all when it goes.
#include <gtest/gtest.h>

#include <fstream>

#include "rules/rules.h"
#include "view/pictures.h"
#include "view_helpers.h"

namespace view_test {
namespace {

using Repaint = GameWindowTest;

TEST_F(Repaint, DropsWhatWasDrawnAfterTheLastSave) {
    const Surface saved = CopyOf(Client());
    CBitmap sprite, mask, winner;
    ASSERT_TRUE(sprite.LoadBitmap(PICTURE_RED_SPRITE));
    ASSERT_TRUE(mask.LoadBitmap(PICTURE_RED_MASK));
    ASSERT_TRUE(winner.LoadBitmap(PICTURE_WINNER));
    wnd->DrawSprite(&sprite, &mask, CellLeft(4), CellTop(4), PIECE_SIZE, PIECE_SIZE);
    wnd->DrawPicture(&winner, PlayerMarkerSpot.x, PlayerMarkerSpot.y, 85, 25);
    ASSERT_FALSE(SamePixels(Client(), saved));

    program.Expose(inside::ShellRectOf(ClientRect()));
    EXPECT_TRUE(SamePixels(Client(), saved));
}

TEST_F(Repaint, OfPartOfTheWindowRestoresExactlyThatPart) {
    const CRect parts[] = {
        CRect(100, 120, 260, 200),   // inside
        CRect(0, 0, 1, 1),           // one pixel in the corner
        CRect(500, 300, 900, 900),   // reaching past the bottom-right
        CRect(-50, 150, 60, 151),    // one row from past the left edge
        CRect(200, 200, 200, 300),   // empty
    };
    const Surface saved = CopyOf(Client());
    for (const CRect& part : parts) {
        SCOPED_TRACE(testing::Message() << "(" << part.left << ", " << part.top << ", " << part.right
                                        << ", " << part.bottom << ")");
        Scribble(wnd);
        program.Expose(inside::ShellRectOf(part));
        int wrong = 0;
        for (int y = 0; y < saved.Height(); ++y)
            for (int x = 0; x < saved.Width(); ++x) {
                const uint32_t expected =
                    part.PtInRect(CPoint(x, y)) ? saved.Pixel(x, y) : ~saved.Pixel(x, y) & 0xFFFFFFu;
                if (Client().Pixel(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0);
        program.Expose(inside::ShellRectOf(ClientRect()));
        ASSERT_TRUE(SamePixels(Client(), saved));
    }
}

// Every turn ends with a save, so whatever covers the window afterwards is
// painted away: pieces, winning line and marker included.
TEST_F(Repaint, AfterEveryTurnShowsTheWindowAsTheTurnLeftIt) {
    const CRect sizeAreas[] = {Size3Area, Size4Area, Size5Area};
    for (const CRect& area : sizeAreas) {
        program.LeftClick(area.left + 5, area.top + 5);
        const int size = BoardSize;
        for (int turn = 0; turn < CellCount && !GameOver; ++turn) {
            int cell = 0;
            while (Board[cell] != 0) ++cell;
            program.LeftClick(CellCenterX(cell), CellCenterY(cell));
            SCOPED_TRACE(testing::Message() << size << " x " << size << ", turn " << turn);
            const Surface shown = CopyOf(Client());
            Scribble(wnd);
            program.Expose(inside::ShellRectOf(ClientRect()));
            ASSERT_TRUE(SamePixels(Client(), shown));
        }
        EXPECT_TRUE(GameOver) << size;
    }
}

TEST(ScreenSize, ChangingAfterStartUpChangesNeitherTheSizeNorTheRepaint) {
    const CSize later[] = {CSize(320, 200), CSize(3840, 2160)};
    for (const CSize& screen : later) {
        SCOPED_TRACE(testing::Message() << screen.cx << " x " << screen.cy);
        HeadlessProgram program(ShellSize{1024, 768});
        ASSERT_TRUE(program.Started());
        program.Shell().SetScreenSize(ShellSize{screen.cx, screen.cy});
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.cx);
        // The last cell's piece lies below y 200, outside the smaller screen.
        program.LeftClick(CellCenterX(8), CellCenterY(8));
        ASSERT_EQ(Board[8], 1);
        const Surface shown = CopyOf(inside::MainClient());
        Scribble(inside::MainWnd());
        program.Expose(inside::ShellRectOf(inside::MainClient().Bounds()));
        EXPECT_TRUE(SamePixels(inside::MainClient(), shown));
        EXPECT_EQ(ScreenWidth, 1024);
        EXPECT_EQ(ScreenHeight, 768);
    }
}

// Address space of the process in pages. The saved picture is mapped
// straight from the system, out of sight of the leak checker's heap.
long MappedPages() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages;
}

TEST(Teardown, WindowsOpenedAndClosedOneAfterAnotherGiveBackTheirMemory) {
    { HeadlessProgram warmUp; }
    const long before = MappedPages();
    const CSize screens[] = {CSize(3840, 2160), CSize(1024, 768), CSize(3840, 2160), CSize(1920, 1080)};
    for (size_t i = 0; i < std::size(screens); ++i) {
        SCOPED_TRACE(i);
        HeadlessProgram program(inside::ShellSizeOf(screens[i]));
        ASSERT_TRUE(program.Started());
        program.LeftClick(CellCenterX(4), CellCenterY(4));
        if (i % 2 == 1) {  // closed by the user; else the window goes with the program
            program.Close();
            EXPECT_TRUE(program.Quit());
            EXPECT_EQ(inside::MainWnd(), nullptr);
        }
    }
    // Less than one 3840 x 2160 saved picture.
    const long oneBigPicture = 3840L * 2160 * 4 / 4096;
    EXPECT_LT(MappedPages() - before, oneBigPicture);
}

}  // namespace
}  // namespace view_test
