// Resources found by name, letter case ignored, and decoded; against the
// small table of resources_table_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/window/gdi.h"
#include "platform/resources/resources.h"

namespace {

// Looks up entries of the small table by type and name, then goes on to decoding them through
// LoadBitmapResource, LoadIconResource and CBitmap. A lookup that finds nothing gives null, while
// a load gives a result whose error says why. The names asked for mostly differ in letter case
// from those in the table, so the expected texts also show which spelling an error repeats.
TEST(FindResourceData, MatchesWholeNamesIgnoringAsciiCase) {
    for (const char* name : {"Pixels", "PIXELS", "pixels", "pIxElS"}) {
        const ResourceData* r = FindResourceData(ResourceType::Bitmap, name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_STREQ(r->name, "Pixels");
    }
    for (const char* name : {"Pixel", "Pixelss", "Pixels ", "", "P\xC3\xAFxels"})
        EXPECT_EQ(FindResourceData(ResourceType::Bitmap, name), nullptr) << name;
    EXPECT_EQ(FindResourceData(ResourceType::Bitmap, nullptr), nullptr);
}

TEST(FindResourceData, TheTypeIsPartOfTheKey) {
    EXPECT_EQ(FindResourceData(ResourceType::Icon, "Pixels"), nullptr);
    EXPECT_EQ(FindResourceData(ResourceType::Bitmap, "AppIcon"), nullptr);
    // The table holds SAMENAME as a bitmap and SameName as an icon. They are equal once case is
    // ignored, so only the type tells them apart.
    const ResourceData* bitmap = FindResourceData(ResourceType::Bitmap, "samename");
    const ResourceData* icon = FindResourceData(ResourceType::Icon, "samename");
    ASSERT_TRUE(bitmap && icon);
    EXPECT_EQ(bitmap->type, ResourceType::Bitmap);
    EXPECT_EQ(icon->type, ResourceType::Icon);
}

TEST(FindMenuResource, FindsTheMenuIgnoringCase) {
    const MenuResource* menu = FindMenuResource("mainmenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->name, "MainMenu");
    ASSERT_EQ(menu->popupCount, 1u);
    EXPECT_EQ(menu->popups[0].items[2].id, 9u);
    EXPECT_EQ(FindMenuResource("Main"), nullptr);
    EXPECT_EQ(FindMenuResource(nullptr), nullptr);
}

TEST(LoadBitmapResource, DecodesTheNamedBitmap) {
    const BitmapResult r = LoadBitmapResource("PIXELS");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.pixels.Width(), 3);
    EXPECT_EQ(r.pixels.Height(), 2);
    EXPECT_EQ(r.pixels.Pixel(0, 0), 0xFF0000u);
    // The fourth pixel given to the builder, row 1 and column 0 from the top. The file stores its
    // bottom row first, so this fails if the rows are not turned round.
    EXPECT_EQ(r.pixels.Pixel(0, 1), 0x123456u);
}

TEST(LoadBitmapResource, MissingOrBrokenBitmapsGiveErrors) {
    EXPECT_EQ(LoadBitmapResource("Nothing").error, "no bitmap resource named Nothing");
    EXPECT_EQ(LoadBitmapResource("AppIcon").error, "no bitmap resource named AppIcon");
    const BitmapResult broken = LoadBitmapResource("broken");
    EXPECT_FALSE(broken.ok());
    // A bitmap that is found but broken is reported under the table's spelling, BROKEN, whereas a
    // missing one is reported under the name as asked for.
    EXPECT_EQ(broken.error.rfind("BROKEN: bitmap: ", 0), 0u) << broken.error;
    EXPECT_TRUE(broken.pixels.Empty());
}

// A bitmap is checked whole before its pixels are decoded, and refused
// then, so that decoding it later cannot fail.
TEST(CheckBitmapResource, RefusesWhatLoadingWouldWithTheSameErrors) {
    // Two names that give no bitmap and two bitmaps with bad data: one of 4 bytes, the other
    // complete but for its last byte.
    for (const char* name : {"Nothing", "AppIcon", "broken", "truncated"}) {
        SCOPED_TRACE(name);
        const BitmapCheck checked = CheckBitmapResource(name);
        EXPECT_FALSE(checked.ok());
        EXPECT_EQ(checked.error, LoadBitmapResource(name).error);
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBitmap(name));
        EXPECT_FALSE(bitmap.IsLoaded());
        EXPECT_EQ(bitmap.GetSurface(), nullptr);
    }
    // The headers of this one are well formed, so the equal errors above prove that the check also
    // measures the pixel data.
    EXPECT_NE(LoadBitmapResource("truncated").error.find("pixel data truncated"), std::string::npos);

    CBitmap pixels;
    ASSERT_TRUE(pixels.LoadBitmap("pixels"));
    EXPECT_EQ(pixels.GetBitmapDimension(), CSize(3, 2));
}

TEST(LoadIconResource, DecodesTheNamedIconOrSaysWhy) {
    const IconResult r = LoadIconResource("appicon");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image.color.Width(), 32);
    EXPECT_EQ(r.image.mask.Height(), 32);
    // Pixels is in the table as a bitmap only, so the icon lookup has to miss it.
    EXPECT_EQ(LoadIconResource("Pixels").error, "no icon resource named Pixels");
}

}  // namespace
