// The program's own resources, as built in from res/ (by rcembed, or on
// Windows by windres and found through the system): every picture at its
// size and with its file's pixels, the icon and the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/resources/image_decode.h"
#include "platform/resources/resources.h"

namespace {

// Loads the built-in pictures, icon and menu by name and checks them against fixed sizes, labels
// and ids, and some pictures against the files they were made from. A picture's pixels are proved
// by decoding its file again with DecodeBmp, so the folder named by LUMAROW_RES_DIR must be
// readable when the tests run. A changed picture size, icon size or menu id has to be changed here
// as well.
TEST(GameResources, EveryPictureLoadsAtItsSize) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"BACKGROUND", 560, 420}, {"BOARD3x3", 306, 306},  {"BOARD4x4", 306, 306}, {"BOARD5x5", 306, 306},
        {"BUTTON1", 15, 15},      {"BUTTON1H", 15, 15},    {"BLUESPRITE", 60, 60}, {"BLUEMASK", 60, 60},
        {"REDSPRITE", 60, 60},    {"REDMASK", 60, 60},     {"WINNER", 85, 25},     {"DRAW", 85, 25},
        {"WINNERERASE", 85, 25},
    };
    for (const auto& p : pictures) {
        const BitmapResult r = LoadBitmapResource(p.name);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.pixels.Width(), p.width) << p.name;
        EXPECT_EQ(r.pixels.Height(), p.height) << p.name;
    }
}

// Opened in binary mode because text mode on Windows would translate line ends and damage the
// picture data. A file that cannot be opened gives an empty vector, not an exception.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Asked for in other letter cases, as the program may; every pixel as
// decoded from the file in res/.
TEST(GameResources, EveryPictureHasItsFilesPixels) {
    const struct {
        const char* name;
        const char* file;
    } pictures[] = {
        {"background", "background.bmp"}, {"Board3X3", "board3x3.bmp"}, {"board5x5", "board5x5.bmp"},
        {"button1h", "button1h.bmp"},     {"RedMask", "redmask.bmp"},   {"bluesprite", "bluesprite.bmp"},
        {"Draw", "draw.bmp"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const BitmapResult resource = LoadBitmapResource(p.name);
        // The macro is joined to "/" by the compiler, so it must be defined as a string literal.
        const BitmapResult file = DecodeBmp(ReadFile(std::string(LUMAROW_RES_DIR "/") + p.file));
        ASSERT_TRUE(resource.ok()) << resource.error;
        ASSERT_TRUE(file.ok()) << file.error;
        ASSERT_EQ(resource.pixels.Width(), file.pixels.Width());
        ASSERT_EQ(resource.pixels.Height(), file.pixels.Height());
        // Differences are counted instead of checked one by one: the background alone has 560 x
        // 420 = 235200 pixels, and a wrong picture would otherwise flood the log.
        int differing = 0;
        for (int y = 0; y < file.pixels.Height(); ++y)
            for (int x = 0; x < file.pixels.Width(); ++x)
                differing += resource.pixels.Pixel(x, y) != file.pixels.Pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
    // MYICON does exist, but as an icon, so a lookup for bitmaps must not find it.
    EXPECT_EQ(LoadBitmapResource("MYICON").error, "no bitmap resource named MYICON");
}

TEST(GameResources, TheIconIs32x32WithTransparentAndOpaquePixelsAndHasOtherSizes) {
    const IconResult r = LoadIconResource("MYICON");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.image.color.Width(), 32);
    ASSERT_EQ(r.image.color.Height(), 32);
    // Any mask pixel other than 0 counts as transparent. The count must lie strictly between 0 and
    // 1024, which rules out a mask that is blank or completely set.
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) transparent += r.image.mask.Pixel(x, y) != 0;
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, 32 * 32);
    // The larger desktops' sizes come with it, each with its mask.
    std::vector<int> sizes;
    // The 32 x 32 image is the main one and so is not among the others. The comparison below fixes
    // their order as well as their sizes.
    for (const IconImage& other : r.image.others) {
        EXPECT_EQ(other.color.Height(), other.color.Width());
        EXPECT_EQ(other.mask.Width(), other.color.Width());
        sizes.push_back(other.color.Width());
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 48, 256}));
}

TEST(GameResources, TheMenuHasFileAndHelp) {
    const MenuResource* menu = FindMenuResource("MYMENU");
    ASSERT_NE(menu, nullptr);
    // The counts are asserted before the popups and items are indexed, since a shorter array would
    // be read past its end.
    ASSERT_EQ(menu->popupCount, 2u);
    const MenuPopupResource& file = menu->popups[0];
    const MenuPopupResource& help = menu->popups[1];
    EXPECT_STREQ(file.label, "&File");
    ASSERT_EQ(file.itemCount, 2u);
    EXPECT_STREQ(file.items[0].label, "&Start");
    EXPECT_EQ(file.items[0].id, 101u);
    EXPECT_STREQ(file.items[1].label, "&Exit");
    EXPECT_EQ(file.items[1].id, 100u);
    EXPECT_STREQ(help.label, "&Help");
    ASSERT_EQ(help.itemCount, 3u);
    EXPECT_STREQ(help.items[0].label, "&Help");
    EXPECT_EQ(help.items[0].id, 102u);
    // The entry between the two commands has a null label, so code that walks the items must not
    // take every label for a string.
    EXPECT_EQ(help.items[1].label, nullptr);
    EXPECT_STREQ(help.items[2].label, "&About");
    EXPECT_EQ(help.items[2].id, 103u);
}

}  // namespace
