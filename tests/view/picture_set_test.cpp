// The picture set as built into the program: the parts that must be plain
// background colour so that opaque pictures merge into the background, the
// boards' grid lines, and the sprite and mask pairs of the pieces.
#include <gtest/gtest.h>

#include "platform/resources/resources.h"
#include "view/pictures.h"
#include "view_helpers.h"

namespace view_test {
namespace {

Surface Load(const char* name) {
    BitmapResult r = LoadBitmapResource(name);
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
    return std::move(r.pixels);
}

// The first pixel of the picture, inside or outside the area, that is not
// the background colour.
testing::AssertionResult PlainWhere(const Surface& s, const CRect& area, bool outside) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (area.PtInRect(CPoint(x, y)) != outside && s.Pixel(x, y) != kPlain)
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << s.Pixel(x, y);
    return testing::AssertionSuccess();
}

TEST(PictureSet, PlainPartsAreExactlyTheBackgroundColour) {
    const CRect everything(0, 0, 1000, 1000);
    const struct {
        const char* picture;
        CRect area;
        bool outside;  // plain outside the area rather than inside it
        const char* what;
    } cases[] = {
        {PICTURE_BACKGROUND, CRect(548, 0, 560, 420), false, "right of the tile border"},
        {PICTURE_BACKGROUND, CRect(0, 370, 560, 420), false, "below the tile border"},
        // Inside the tile border, left of the options panel and the hint:
        // the board picture's spot and all around it.
        {PICTURE_BACKGROUND, CRect(15, 15, 341, 355), false, "around the board"},
        {PICTURE_BACKGROUND, RectOf(PlayerMarkerSpot), false, "player's marker spot"},
        {PICTURE_BACKGROUND, RectOf(ComputerMarkerSpot), false, "computer's marker spot"},
        {PICTURE_BACKGROUND, RectOf(DrawMarkerSpot), false, "draw marker spot"},
        {PICTURE_WINNER_ERASE, everything, false, "all of it"},
        {PICTURE_BUTTON, CRect(1, 1, 14, 14), true, "the outer ring"},
        {PICTURE_BUTTON_ON, CRect(1, 1, 14, 14), true, "the outer ring"},
        {PICTURE_WINNER, CRect(8, 4, 80, 21), true, "around the word"},
        {PICTURE_DRAW, CRect(19, 4, 68, 21), true, "around the word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << ", " << c.what);
        const Surface s = Load(c.picture);
        ASSERT_FALSE(s.Empty());
        EXPECT_TRUE(PlainWhere(s, c.area, c.outside));
    }
}

// Grid lines, 6 pixels wide and 60 apart, in a block centred in the picture;
// every pixel off the lines is field, and the lines themselves are shaded.
TEST(PictureSet, BoardsArePlainFieldExactlyOffTheirGridLines) {
    const struct {
        const char* picture;
        int size;
        int firstLine;
    } boards[] = {{PICTURE_BOARD3, 3, 60}, {PICTURE_BOARD4, 4, 30}, {PICTURE_BOARD5, 5, 0}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.picture);
        const Surface s = Load(b.picture);
        ASSERT_EQ(s.Width(), 306);
        const int end = b.firstLine + 60 * b.size + 6;
        const auto onLine = [&](int v) { return v >= b.firstLine && v < end && (v - b.firstLine) % 60 < 6; };
        const auto inBlock = [&](int v) { return v >= b.firstLine && v < end; };
        int wrong = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const bool line = (onLine(x) && inBlock(y)) || (onLine(y) && inBlock(x));
                if ((s.Pixel(x, y) == kPlain) == line && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << (line ? "on" : "off")
                                  << " a line is " << std::hex << s.Pixel(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureSet, SpriteAndMaskCoverTheSameFiftyPixelSquare) {
    const struct {
        const char* sprite;
        const char* mask;
    } pairs[] = {{PICTURE_BLUE_SPRITE, PICTURE_BLUE_MASK}, {PICTURE_RED_SPRITE, PICTURE_RED_MASK}};
    const CRect square(5, 5, 55, 55);
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.sprite);
        const Surface sprite = Load(p.sprite);
        const Surface mask = Load(p.mask);
        ASSERT_EQ(sprite.Width(), 60);
        ASSERT_EQ(mask.Width(), 60);
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool piece = square.PtInRect(CPoint(x, y));
                const uint32_t m = mask.Pixel(x, y), c = sprite.Pixel(x, y);
                const bool ok = m == (piece ? 0u : 0xFFFFFFu) && (c != 0) == piece;
                if (!ok && ++wrong <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << "): mask " << std::hex << m << ", sprite " << c;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace view_test
