// The main window's picture operations on the client area: erasing a
// marker spot, and a piece drawn through its mask onto a cell of each board.
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "view/pictures.h"
#include "view_helpers.h"

namespace view_test {
namespace {

using DrawingOnTheWindow = GameWindowTest;

// Goes through nine cases, three spots with three things on each. The copy of the client area is
// taken once, since each erase must bring back exactly that state and so also sets up the next
// case.
TEST_F(DrawingOnTheWindow, EraseAtAMarkerSpotRestoresTheBackgroundWhateverStoodThere) {
    CBitmap background, erase, winner, draw;
    ASSERT_TRUE(background.LoadBitmap(PICTURE_BACKGROUND));
    ASSERT_TRUE(erase.LoadBitmap(PICTURE_WINNER_ERASE));
    ASSERT_TRUE(winner.LoadBitmap(PICTURE_WINNER));
    ASSERT_TRUE(draw.LoadBitmap(PICTURE_DRAW));
    wnd->DrawPicture(&background, 0, 0, 560, 420);
    const Surface before = CopyOf(Client());

    const Spot* spots[] = {&PlayerMarkerSpot, &ComputerMarkerSpot, &DrawMarkerSpot};
    // The null entry stands for no marker: erasing the bare background must leave it unchanged
    // too.
    CBitmap* markers[] = {nullptr, &winner, &draw};
    for (const Spot* s : spots) {
        for (CBitmap* marker : markers) {
            SCOPED_TRACE(testing::Message() << "spot at " << s->x << ", " << s->y
                                            << (marker == &winner ? " over WINNER"
                                                : marker == &draw ? " over DRAW" : ""));
            if (marker != nullptr) {
                wnd->DrawPicture(marker, s->x, s->y, s->width, s->height);
                // Proves that the marker changed some pixels; otherwise the check after the erase
                // could pass without anything to erase.
                EXPECT_FALSE(SamePixels(Client(), before));
            }
            wnd->DrawPicture(&erase, s->x, s->y, s->width, s->height);
            EXPECT_TRUE(SamePixels(Client(), before));
        }
    }
}

// Checks row by row and reports the first pixel that differs. The right and bottom edges are
// outside the area, as usual for a CRect, and an empty area passes.
testing::AssertionResult AllPlain(const Surface& s, const CRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (s.Pixel(x, y) != kPlain)
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is not plain";
    return testing::AssertionSuccess();
}

// Within the piece's square every pixel is the sprite's; elsewhere none changed.
testing::AssertionResult OnlyTheSquareChanged(const Surface& before, const Surface& after, CPoint cell,
                                              const Surface& sprite) {
    // The square starts 5 pixels inside the cell's corner and is 50 wide: for a cell at 100 it
    // covers 105 to 154, since PtInRect leaves out the right and bottom edges.
    const CRect square(cell.x + 5, cell.y + 5, cell.x + 55, cell.y + 55);
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            // The sprite's own corner lies on the cell's corner, not on the square's, so the
            // pixels compared are 5 to 54 of the sprite in each direction. Both surfaces must have
            // the same size, as one loop reads them at the same points.
            const uint32_t expected =
                square.PtInRect(CPoint(x, y)) ? sprite.Pixel(x - cell.x, y - cell.y) : before.Pixel(x, y);
            if (after.Pixel(x, y) != expected)
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                   << after.Pixel(x, y) << ", not " << expected;
        }
    return testing::AssertionSuccess();
}

TEST_F(DrawingOnTheWindow, APieceChangesOnlyItsFiftyPixelSquareOnEveryCellOfEveryBoard) {
    CBitmap blue, blueMask, red, redMask;
    ASSERT_TRUE(blue.LoadBitmap(PICTURE_BLUE_SPRITE));
    ASSERT_TRUE(blueMask.LoadBitmap(PICTURE_BLUE_MASK));
    ASSERT_TRUE(red.LoadBitmap(PICTURE_RED_SPRITE));
    ASSERT_TRUE(redMask.LoadBitmap(PICTURE_RED_MASK));
    // Blue comes first and red is then drawn over it in the same cell. So each cell tests a piece
    // on an empty field and a piece that must cover another completely.
    const struct {
        CBitmap* sprite;
        CBitmap* mask;
    } pieces[] = {{&blue, &blueMask}, {&red, &redMask}};

    for (int size = 3; size <= 5; ++size) {
        wnd->SelectOption(size);  // a new game on an empty board of that size
        // CellCount, CellLeft and CellTop are read after the option is selected, so that they fit
        // the board of this size.
        for (int cell = 0; cell < CellCount; ++cell) {
            for (const auto& p : pieces) {
                SCOPED_TRACE(testing::Message() << size << " x " << size << ", cell " << cell
                                                << (p.sprite == &blue ? ", blue" : ", red"));
                // Copied anew for each piece, because the picture already holds the pieces drawn
                // in earlier cells and, for red, the blue one in this cell.
                const Surface before = CopyOf(Client());
                if (p.sprite == &blue) {  // the empty cell: the square lies in the field between lines
                    ASSERT_TRUE(AllPlain(before, CRect(CellLeft(cell) + 5, CellTop(cell) + 5,
                                                       CellLeft(cell) + 55, CellTop(cell) + 55)));
                }
                wnd->DrawSprite(p.sprite, p.mask, CellLeft(cell), CellTop(cell), PIECE_SIZE, PIECE_SIZE);
                // An ASSERT, so the first wrong piece ends the test instead of being repeated for
                // the remaining cells and boards.
                ASSERT_TRUE(OnlyTheSquareChanged(before, Client(), CPoint(CellLeft(cell), CellTop(cell)),
                                                 *p.sprite->GetSurface()));
            }
        }
    }
}

}  // namespace
}  // namespace view_test
