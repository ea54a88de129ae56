// Grid geometry: the strict hit test, points to cells, cells to pixels.
#include "rules_fixture.h"

namespace rules_test {
namespace {

using GeometryTest = RulesTest;

// Checks the pixel geometry of the three grids in both directions: points to inside or outside and
// to a cell, and cells to their corners and centres. The global configuration decides the answers,
// so each table row calls SetBoardConfiguration before asking. The expected numbers describe
// 60-pixel cells in grids that share the centre (177, 187) at every size.
struct HitCase {
    int size, x, y;
    bool inside;
};

// Each grid's four edges (outside) and the pixel just within each (inside).
// Edges: 3 x 3 x 87..267 y 97..277; 4 x 4 x 57..297 y 67..307;
// 5 x 5 x 27..327 y 37..337.
const HitCase kHits[] = {
    {3, 87, 150, false},  {3, 88, 150, true},   {3, 266, 150, true},  {3, 267, 150, false},
    {3, 150, 97, false},  {3, 150, 98, true},   {3, 150, 276, true},  {3, 150, 277, false},
    {4, 57, 187, false},  {4, 58, 187, true},   {4, 296, 187, true},  {4, 297, 187, false},
    {4, 177, 67, false},  {4, 177, 68, true},   {4, 177, 306, true},  {4, 177, 307, false},
    {5, 27, 100, false},  {5, 28, 38, true},    {5, 326, 336, true},  {5, 327, 100, false},
    {5, 177, 37, false},  {5, 177, 38, true},   {5, 177, 336, true},  {5, 177, 337, false},
    // A point inside the 5 x 5 grid but outside the 3 x 3 one.
    {5, 300, 300, true},  {3, 300, 300, false},
    {3, -150, 150, false}, {3, 150, -150, false},
};

TEST_F(GeometryTest, InsideBoardIsStrictOnAllFourEdges) {
    for (const HitCase& h : kHits) {
        SCOPED_TRACE(testing::Message() << h.size << ": (" << h.x << ", " << h.y << ")");
        SetBoardConfiguration(h.size);
        EXPECT_EQ(InsideBoard(h.x, h.y), h.inside);
    }
}

// The fixture has zeroed the state and no size is set here. Even (0, 0) must be outside, and so
// must (177, 187), which is the centre of the grid once any of the three sizes is set.
TEST_F(GeometryTest, NoPointIsInsideBeforeTheFirstConfiguration) {
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {-1, -1}, {177, 187}}) {
        EXPECT_FALSE(InsideBoard(x, y)) << x << ", " << y;
    }
}

struct PointCase {
    int size, x, y, cell;
};

// A boundary belongs to the cell on its right or below. On 3 x 3 the first column starts at 87, so
// x 146 is still column 0 and x 147, which is 87 + 60, is column 1; likewise y 156 is row 0 and y
// 157 is row 1, giving cell 3.
const PointCase kPoints[] = {
    {3, 88, 98, 0},   {3, 146, 156, 0}, {3, 147, 98, 1},  {3, 207, 98, 2},
    {3, 88, 157, 3},  {3, 88, 276, 6},  {3, 266, 98, 2},  {3, 266, 276, 8},
    {4, 58, 68, 0},   {4, 296, 68, 3},  {4, 58, 306, 12}, {4, 296, 306, 15},
    {5, 28, 38, 0},   {5, 326, 38, 4},  {5, 28, 336, 20}, {5, 326, 336, 24},
    {5, 177, 187, 12},
};

TEST_F(GeometryTest, CellFromPointMapsCornersAndColumnBoundaries) {
    for (const PointCase& p : kPoints) {
        SCOPED_TRACE(testing::Message() << p.size << ": (" << p.x << ", " << p.y << ")");
        SetBoardConfiguration(p.size);
        EXPECT_EQ(CellFromPoint(p.x, p.y), p.cell);
    }
}

// Every cell's square, just within its corners, maps back to that cell.
TEST_F(GeometryTest, EveryCellsSquareMapsBackToTheCell) {
    for (int size : {3, 4, 5}) {
        // Has to come before the inner loop, which takes its limit from the global CellCount.
        SetBoardConfiguration(size);
        for (int cell = 0; cell < CellCount; ++cell) {
            SCOPED_TRACE(testing::Message() << size << ": cell " << cell);
            const int left = CellLeft(cell), top = CellTop(cell);
            // One pixel in from the corner, because the left and top edges of the outer cells are
            // the grid's own edges, which the hit test counts as outside. The offset 59 below is
            // the last pixel before the next cell: for cell 0 of 3 x 3, x runs from 88 to 146.
            EXPECT_EQ(CellFromPoint(left + 1, top + 1), cell);
            EXPECT_EQ(CellFromPoint(left + 59, top + 59), cell);
            EXPECT_EQ(CellFromPoint(CellCenterX(cell), CellCenterY(cell)), cell);
        }
    }
}

struct CellCase {
    int size, cell, left, top, centreX, centreY;
};

// Cells are numbered row by row, so an index means a different place on each size. Cell 5 on 3 x 3
// is row 1, column 2: left 87 + 2 * 60 = 207, top 97 + 60 = 157. On 4 x 4 it is row 1, column 1,
// at 117, 127. Each centre lies 30 pixels in from the corner.
const CellCase kCells[] = {
    {3, 0, 87, 97, 117, 127},    {3, 4, 147, 157, 177, 187},  {3, 8, 207, 217, 237, 247},
    {3, 5, 207, 157, 237, 187},  {4, 5, 117, 127, 147, 157},  {4, 12, 57, 247, 87, 277},
    {4, 15, 237, 247, 267, 277}, {5, 7, 147, 97, 177, 127},   {5, 12, 147, 157, 177, 187},
    {5, 24, 267, 277, 297, 307},
};

TEST_F(GeometryTest, CellCornersAndCentres) {
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(testing::Message() << c.size << ": cell " << c.cell);
        SetBoardConfiguration(c.size);
        EXPECT_EQ(CellLeft(c.cell), c.left);
        EXPECT_EQ(CellTop(c.cell), c.top);
        EXPECT_EQ(CellCenterX(c.cell), c.centreX);
        EXPECT_EQ(CellCenterY(c.cell), c.centreY);
    }
}

}  // namespace
}  // namespace rules_test
