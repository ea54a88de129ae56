// The layout constants: the option areas tile the options panel, the board
// picture holds every cell grid with its lines where the pictures draw them,
// and the marker spots stand clear of everything else.
#include <gtest/gtest.h>

#include <string>

#include "rules/rules.h"
#include "view_helpers.h"

namespace view_test {
namespace {

struct NamedRect {
    const char* name;
    const CRect* rect;
};
const NamedRect kOptionAreas[] = {{"RandomJoeArea", &RandomJoeArea},
                                  {"WinLoseBobArea", &WinLoseBobArea},
                                  {"Size3Area", &Size3Area},
                                  {"Size4Area", &Size4Area},
                                  {"Size5Area", &Size5Area}};

// The names of the option areas holding the point, joined by spaces.
std::string AreasAt(int x, int y) {
    std::string names;
    for (const NamedRect& a : kOptionAreas)
        if (a.rect->PtInRect(CPoint(x, y))) {
            if (!names.empty()) names += ' ';
            names += a.name;
        }
    return names;
}

TEST(OptionAreas, EdgePointsFallInTheRightArea) {
    const struct {
        int x, y;
        const char* area;  // empty: in no area and outside the panel
    } points[] = {
        {360, 36, "RandomJoeArea"},  {499, 57, "RandomJoeArea"}, {499, 58, "WinLoseBobArea"},
        {405, 80, "Size3Area"},      {406, 119, "Size4Area"},    {450, 100, "Size5Area"},
        {359, 50, ""},               {500, 50, ""},              {400, 35, ""},
        {400, 120, ""},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(AreasAt(p.x, p.y), p.area);
        EXPECT_EQ(PanelArea.PtInRect(CPoint(p.x, p.y)), *p.area != '\0');
    }
}

TEST(OptionAreas, TileThePanelWithNoGapOrOverlap) {
    int wrong = 0;
    for (int y = PanelArea.top - 5; y < PanelArea.bottom + 5; ++y)
        for (int x = PanelArea.left - 5; x < PanelArea.right + 5; ++x) {
            int count = 0;
            for (const NamedRect& a : kOptionAreas) count += a.rect->PtInRect(CPoint(x, y));
            const int expected = PanelArea.PtInRect(CPoint(x, y)) ? 1 : 0;
            if (count != expected && ++wrong <= 3)
                ADD_FAILURE() << "(" << x << ", " << y << ") is in " << count << " areas";
        }
    EXPECT_EQ(wrong, 0);
}

TEST(OptionAreas, EachRadioButtonLiesInItsOwnArea) {
    const CRect* buttons[] = {&RandomJoeButton, &WinLoseBobButton, &Size3Button, &Size4Button, &Size5Button};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kOptionAreas[i].name);
        EXPECT_EQ(buttons[i]->Width(), 15);
        EXPECT_EQ(buttons[i]->Height(), 15);
        EXPECT_EQ(*buttons[i] & *kOptionAreas[i].rect, *buttons[i]);
    }
}

// The block of lines starts 4 pixels before the grid, at the offset where
// the board picture of that size draws its first line.
TEST(BoardPicture, HoldsEachCellGridWithItsLinesWhereThePictureDrawsThem) {
    const CRect spot = RectOf(BoardPictureSpot);
    EXPECT_EQ(spot, CRect(23, 33, 329, 339));
    const struct {
        int size;
        int firstLine;
    } boards[] = {{3, 60}, {4, 30}, {5, 0}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.size);
        SetBoardConfiguration(b.size);
        const CRect grid(BoardLeft, BoardTop, BoardLeft + BoardWidth, BoardTop + BoardHeight);
        EXPECT_EQ(grid & spot, grid);
        EXPECT_EQ(BoardLeft - 4 - spot.left, b.firstLine);
        EXPECT_EQ(BoardTop - 4 - spot.top, b.firstLine);
    }
}

TEST(MarkerSpots, OverlapNeitherEachOtherNorTheBoardNorThePanel) {
    const struct {
        const char* name;
        CRect rect;
    } spots[] = {{"PlayerMarkerSpot", RectOf(PlayerMarkerSpot)},
                 {"ComputerMarkerSpot", RectOf(ComputerMarkerSpot)},
                 {"DrawMarkerSpot", RectOf(DrawMarkerSpot)}};
    const CRect board = RectOf(BoardPictureSpot);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(spots[i].name);
        EXPECT_EQ(spots[i].rect.Width(), 85);
        EXPECT_EQ(spots[i].rect.Height(), 25);
        EXPECT_TRUE((spots[i].rect & board).IsRectEmpty());
        EXPECT_TRUE((spots[i].rect & PanelArea).IsRectEmpty());
        for (int j = i + 1; j < 3; ++j)
            EXPECT_TRUE((spots[i].rect & spots[j].rect).IsRectEmpty()) << spots[j].name;
    }
}

}  // namespace
}  // namespace view_test
