// The resource script parser: what it reads from a good script, and the
// file and line of each error it reports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tools/rcembed/rc_parser.h"

namespace {

using rcembed::FileKind;
using rcembed::ParseScript;
using rcembed::RcError;

// Good scripts are read into a Script whose files and menus are checked field by field, while bad
// ones must throw an RcError whose text is compared. LoadScript takes a file on disk; ParseScript
// takes the text itself, the name its errors carry, and the folder in which quoted includes are
// looked up. The tests share just this fixture folder, and the last one writes its own headers to
// a temporary folder.
const std::filesystem::path kFixtures = RC_FIXTURES;

TEST(RcParser, ReadsTheSampleScript) {
    const rcembed::Script s = rcembed::LoadScript(kFixtures / "sample.rc");
    // ASSERT rather than EXPECT before indexing: a shorter vector ends the test here instead of
    // being read past its end.
    ASSERT_EQ(s.files.size(), 3u);
    EXPECT_EQ(s.files[0].kind, FileKind::Bitmap);
    EXPECT_EQ(s.files[0].name, "Pixels");
    // A file name in the script comes back joined to the script's own folder.
    EXPECT_EQ(s.files[0].path, kFixtures / "pixels.bmp");
    // Adding or removing a line above this resource in sample.rc changes the number.
    EXPECT_EQ(s.files[0].line, 7);
    EXPECT_EQ(s.files[1].kind, FileKind::Icon);
    EXPECT_EQ(s.files[1].name, "AllBytes");
    EXPECT_EQ(s.files[2].name, "Empty");

    ASSERT_EQ(s.menus.size(), 2u);
    const rcembed::Menu& main = s.menus[0];
    EXPECT_EQ(main.name, "MainMenu");
    ASSERT_EQ(main.popups.size(), 2u);
    const auto& items = main.popups[0].items;
    EXPECT_EQ(main.popups[0].label, "&Game");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].label, "&New\tF2");
    EXPECT_EQ(items[0].id, 40001u);
    // An item without a label still takes its place in the list, so the labelled ones after it are
    // at 2 and 3.
    EXPECT_FALSE(items[1].label.has_value());
    EXPECT_EQ(items[2].label, "Say \"hi\"");
    EXPECT_EQ(items[2].id, 7u);
    EXPECT_EQ(items[3].id, 0x10u);
    EXPECT_EQ(main.popups[1].label, "&Empty");
    EXPECT_TRUE(main.popups[1].items.empty());
    EXPECT_EQ(s.menus[1].popups[0].items[0].id, 40001u);  // a macro defined as another
    EXPECT_EQ(s.menus[1].popups[0].items[1].id, 42u);
}

TEST(RcParser, NamesAreUniquePerTypeIgnoringCase) {
    // Nothing here creates a.ico or a.bmp, so the parse has to succeed on the names alone.
    const rcembed::Script s = ParseScript("A ICON \"a.ico\"\nA BITMAP \"a.bmp\"\nA MENU {}\n", "t.rc", "");
    EXPECT_EQ(s.files.size(), 2u);
    EXPECT_EQ(s.menus.size(), 1u);
    try {
        ParseScript("A BITMAP \"a.bmp\"\n\na bitmap \"b.bmp\"\n", "t.rc", "");
        FAIL() << "no error";
    } catch (const RcError& e) {
        EXPECT_STREQ(e.what(), "t.rc:3: duplicate BITMAP resource a (first at line 1)");
    }
}

// The text is a string_view because two cases hold a NUL byte, at which a plain C string would
// end.
struct BadScript {
    std::string_view text;
    const char* error;
};

TEST(RcParser, ErrorsGiveFileLineAndCause) {
    using namespace std::string_view_literals;
    const BadScript cases[] = {
        {"A BITMAP \"x.bmp", "t.rc:1: unterminated string"},
        {"A BITMAP \"x\n.bmp\"", "t.rc:1: unterminated string"},
        {"\n/* open\n\n", "t.rc:2: unterminated /* comment"},
        {"A BITMAP @", "t.rc:1: unexpected character '@'"},
        {"\"Name\" BITMAP \"x\"", "t.rc:1: expected a resource name, found \"Name\""},
        {"A", "t.rc:1: expected a resource type after A, found end of file"},
        {"D DIALOG 0, 0, 10, 10", "t.rc:1: unsupported resource type DIALOG"},
        {"I ICON\n", "t.rc:2: expected a quoted file name after ICON, found end of file"},
        {"I ICON \"\"", "t.rc:1: empty file name"},
        {"#include \"missing.h\"", "t.rc:1: cannot read \"missing.h\": No such file or directory"},
        {"#include <windows.h>", "t.rc:1: expected #include \"file\""},
        {"\n#if 1\n", "t.rc:2: unsupported directive #if"},
        {"M MENU\nPOPUP \"x\"", "t.rc:2: expected BEGIN after MENU M, found POPUP"},
        {"M MENU BEGIN\n POPUP \"x\" BEGIN\n END\n", "t.rc:4: expected POPUP or END in MENU M, found end of file"},
        {"M MENU BEGIN POPUP \"a\" BEGIN\nPOPUP \"b\" BEGIN END END END", "t.rc:2: nested POPUP menus are not supported"},
        {"M MENU BEGIN MENUITEM \"x\", 1 END", "t.rc:1: MENUITEM outside a POPUP is not supported"},
        {"M MENU BEGIN POPUP \"a\", GRAYED BEGIN END END", "t.rc:1: POPUP options are not supported"},
        {"M MENU BEGIN POPUP \"a\" BEGIN MENUITEM \"x\" 1 END END",
         "t.rc:1: expected ',' and a command id after the MENUITEM label, found 1"},
        {"M MENU BEGIN POPUP \"a\" BEGIN MENUITEM \"x\", 1, GRAYED END END",
         "t.rc:1: MENUITEM options are not supported"},
        {"M MENU BEGIN POPUP \"a\" BEGIN MENUITEM \"x\", 4294967296 END END", "t.rc:1: bad number 4294967296"},
        {"M MENU BEGIN POPUP \"a\" BEGIN MENUITEM 5 END END",
         "t.rc:1: expected a quoted label or SEPARATOR after MENUITEM, found 5"},
        {"#include \"ids/sample_ids.h\"\nM MENU BEGIN POPUP \"p\" BEGIN\n  MENUITEM \"x\", ID_NOPE\nEND END",
         "t.rc:3: unknown id macro ID_NOPE"},
        {"#include \"ids/sample_ids.h\"\nM MENU BEGIN POPUP \"p\" BEGIN MENUITEM \"x\", NOT_AN_ID END END",
         "t.rc:2: unknown id macro NOT_AN_ID"},
        {"M MENU BEGIN POPUP \"p\" BEGIN MENUITEM \"x\", ID_USED_BEFORE END END\n#define ID_USED_BEFORE 5",
         "t.rc:1: unknown id macro ID_USED_BEFORE"},
        {"#define ID_BIG 0x100000000\nM MENU BEGIN POPUP \"p\" BEGIN MENUITEM \"x\", ID_BIG END END",
         "t.rc:2: id macro ID_BIG is defined as 0x100000000, which is not a 32-bit number"},
        {"#define ID_GO 0x100000000\n#define ID_GO 7\nM MENU BEGIN POPUP \"p\" BEGIN MENUITEM \"x\", ID_GO\n"
         "MENUITEM \"y\", NOPE END END",
         "t.rc:4: unknown id macro NOPE"},
        // The system would open "x", the part before the NUL.
        {"A BITMAP \"x\0y.bmp\""sv, "t.rc:1: file name contains a NUL byte"},
        {"\n#include \"ids/sample_ids.h\0x\""sv, "t.rc:2: #include file name contains a NUL byte"},
    };
    for (const BadScript& c : cases) {
        try {
            // Building the string from the view copies by length and so keeps an embedded NUL.
            ParseScript(std::string(c.text), "t.rc", kFixtures);
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const RcError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(RcParser, ErrorsInAnIncludedHeaderNameTheHeader) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rc_parser_test_headers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sub");
    // The unnamed stream is closed at the end of the statement, so the header is complete on disk
    // before the parser opens it.
    std::ofstream(dir / "sub" / "bad.h") << "// ids\n#define A 1\n#include <other.h>\n";
    std::ofstream(dir / "loop.h") << "#include \"loop.h\"\n";
    try {
        ParseScript("\n#include \"sub/bad.h\"\n", "t.rc", dir);
        ADD_FAILURE() << "no error";
    } catch (const RcError& e) {
        EXPECT_EQ(e.what(), (dir / "sub" / "bad.h").string() + ":3: expected #include \"file\"");
    }
    // A header that includes itself has to end in an error, not in endless recursion; the wording
    // is left open.
    EXPECT_THROW(ParseScript("#include \"loop.h\"\n", "t.rc", dir), RcError);
    // Fifteen levels, each including the next eight times: 8^15 reads
    // asked for, and refused once the count passes the cap.
    for (int level = 0; level < 15; ++level) {
        std::ofstream header(dir / std::string("h").append(std::to_string(level)).append(".h"));
        // The last header, h14.h, stays empty, so the chain ends in a file that exists and not in
        // a "cannot read" error for h15.h.
        for (int i = 0; i < 8 && level < 14; ++i) header << "#include \"h" << level + 1 << ".h\"\n";
    }
    try {
        ParseScript("#include \"h0.h\"\n", "t.rc", dir);
        ADD_FAILURE() << "no error";
    } catch (const RcError& e) {
        // Just the cause is searched for; the header and line where the count passes the cap are
        // not pinned.
        EXPECT_NE(std::string(e.what()).find(": more than 1000 headers read in all"), std::string::npos) << e.what();
    }
    // Reached even when a check above has failed, since none of them leaves the test.
    std::filesystem::remove_all(dir);
}

}  // namespace
