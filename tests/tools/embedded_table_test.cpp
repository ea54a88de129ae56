// The tables that rcembed generated from fixtures/sample.rc at build time,
// compiled into this test: the files' bytes exactly, aligned, and the
// menus, found through the platform's lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

// Checks the compiled-in resource tables against the fixture files they were built from. One test
// walks kResources and compares each entry with its file's bytes, read afresh by FixtureBytes; the
// others go through the platform's lookups, for the menu structure and for a decoded bitmap.
// Counts and pointers are asserted before anything is indexed or dereferenced through them.
std::vector<unsigned char> FixtureBytes(const char* name) {
    std::ifstream in(std::string(RC_FIXTURES) + "/" + name, std::ios::binary);
    // Stream buffer iterators take raw bytes, whitespace included. A file that cannot be opened
    // gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedTable, HoldsEveryFileByteForByteAndAligned) {
    // The loop below indexes expected by kResourceCount, so a larger table would run past its
    // three rows.
    ASSERT_EQ(kResourceCount, 3u);
    const struct {
        ResourceType type;
        const char* name;
        const char* file;
    } expected[] = {
        {ResourceType::Bitmap, "Pixels", "pixels.bmp"},
        {ResourceType::Icon, "AllBytes", "all_bytes.bin"},
        {ResourceType::Bitmap, "Empty", "empty.bin"},
    };
    for (size_t i = 0; i < kResourceCount; ++i) {
        const ResourceData& r = kResources[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(r.type, expected[i].type);
        EXPECT_STREQ(r.name, expected[i].name);
        const std::vector<unsigned char> bytes = FixtureBytes(expected[i].file);
        // Must be fatal: std::equal takes its length from bytes alone and would read past r.data
        // if the entry were shorter.
        ASSERT_EQ(r.size, bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), r.data));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r.data) % 4, 0u);
    }
    EXPECT_EQ(FixtureBytes("all_bytes.bin").size(), 259u);  // every byte value, odd length
}

TEST(EmbeddedTable, MenusKeepTheirStructureLabelsAndIds) {
    ASSERT_EQ(kMenuCount, 2u);
    // The script spells this name MainMenu, so the lookup has to ignore case.
    const MenuResource* menu = FindMenuResource("MAINMENU");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popupCount, 2u);
    const MenuPopupResource& game = menu->popups[0];
    EXPECT_STREQ(game.label, "&Game");
    ASSERT_EQ(game.itemCount, 4u);
    EXPECT_STREQ(game.items[0].label, "&New\tF2");
    EXPECT_EQ(game.items[0].id, 40001u);
    // An item without a label holds a null pointer, not an empty string.
    EXPECT_EQ(game.items[1].label, nullptr);
    EXPECT_STREQ(game.items[2].label, "Say \"hi\"");
    EXPECT_EQ(game.items[2].id, 7u);
    EXPECT_STREQ(game.items[3].label, "&Quit");
    EXPECT_EQ(game.items[3].id, 16u);
    EXPECT_STREQ(menu->popups[1].label, "&Empty");
    EXPECT_EQ(menu->popups[1].itemCount, 0u);
    ASSERT_NE(FindMenuResource("second"), nullptr);
    EXPECT_EQ(FindMenuResource("second")->popups[0].items[1].id, 42u);
    // Compiled under -Werror, so no trigraph warning either.
    EXPECT_STREQ(FindMenuResource("second")->popups[0].items[2].label,
                 "Really?\?! ?\?= ?\?/ ?\?' ?\?( ?\?) ?\?< ?\?> ?\?- ?\??");
}

TEST(EmbeddedTable, ABuiltInBitmapDecodes) {
    const BitmapResult r = LoadBitmapResource("pixels");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.pixels.Width(), 2);
    ASSERT_EQ(r.pixels.Height(), 2);
    // Colours are 0xRRGGBB with row 0 at the top: red and green above, blue and white below.
    EXPECT_EQ(r.pixels.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(r.pixels.Pixel(1, 0), 0x00FF00u);
    EXPECT_EQ(r.pixels.Pixel(0, 1), 0x0000FFu);
    EXPECT_EQ(r.pixels.Pixel(1, 1), 0xFFFFFFu);
    // The table does hold an entry named Empty, as the first test checks, so this expects a bitmap
    // that is present but cannot be decoded to be reported through ok().
    EXPECT_FALSE(LoadBitmapResource("empty").ok());
}

}  // namespace
