// The replay tool's event reader: every kind of line it takes, and the
// line number and message of the first bad one.
#include <gtest/gtest.h>

#include <string>

#include "tools/replay/events.h"

namespace {

// Hands short event texts to ParseEvents and checks the ParseResult that comes back: for good text
// the screen size and the list of events, for bad text the number and message of the line that
// stopped it. The tests share no state, and most walk a table of inputs with the expected result
// beside each. A table entry's text is repeated in the failure output where the message alone
// would not identify it.
TEST(ReplayEvents, ReadsEveryKindOfEvent) {
    // The text mixes the layouts the reader must accept: a whole-line and a trailing comment, a
    // blank line, a carriage return before the newline, leading spaces, a tab between words and a
    // last line with no newline.
    const ParseResult r = ParseEvents(
        "# a game\n"
        "screen 800 600\n"
        "\n"
        "clock 1700000000   # the second the computer sees\n"
        "left 117 127\r\n"
        "  right\t-5  32767\n"
        "command 101\n"
        "paint 0 0 548 370\n"
        "left -32768 0");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    EXPECT_EQ(r.script.screen, CSize(800, 600));
    const struct {
        EventKind kind;
        int line;
        // Slots without an initialiser are zero, so {117, 127} expects 117, 127, 0, 0: the reader
        // must leave the arguments an event does not use at zero.
        int64_t args[4];
    } expected[] = {
        {EventKind::Clock, 4, {1700000000}},  {EventKind::Left, 5, {117, 127}},
        {EventKind::Right, 6, {-5, 32767}},   {EventKind::Command, 7, {101}},
        {EventKind::Paint, 8, {0, 0, 548, 370}}, {EventKind::Left, 9, {-32768, 0}},
    };
    // Must stop the test on a mismatch, since the loop below indexes the events by the size of the
    // expected table.
    ASSERT_EQ(r.script.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Event& e = r.script.events[i];
        EXPECT_EQ(e.kind, expected[i].kind) << i;
        EXPECT_EQ(e.line, expected[i].line) << i;
        for (int a = 0; a < 4; ++a) EXPECT_EQ(e.args[a], expected[i].args[a]) << i << "/" << a;
    }
}

TEST(ReplayEvents, AnEmptyListStartsOnTheDefaultScreen) {
    for (const char* text : {"", "\n\n", "# nothing but a comment\n", "   \t \n"}) {
        const ParseResult r = ParseEvents(text);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.script.events.empty());
        EXPECT_EQ(r.script.screen, CSize(1024, 768));
    }
}

TEST(ReplayEvents, TheFirstBadLineIsReported) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"jump 1 2", 1, "unknown event 'jump' (left, right, command, paint, clock, screen)"},
        {"Left 1 2", 1, "unknown event 'Left' (left, right, command, paint, clock, screen)"},
        {"left 1", 1, "left takes 2 numbers: left X Y"},
        {"left 1 2 3", 1, "left takes 2 numbers: left X Y"},
        {"command", 1, "command takes 1 number: command ID"},
        {"paint 0 0 10", 1, "paint takes 4 numbers: paint LEFT TOP RIGHT BOTTOM"},
        {"left 1 two", 1, "'two' is not a whole number"},
        {"left 1.5 2", 1, "'1.5' is not a whole number"},
        {"left +1 2", 1, "'+1' is not a whole number"},
        {"left 32768 0", 1, "'32768' is out of range (-32768 to 32767)"},
        {"right 0 -32769", 1, "'-32769' is out of range (-32768 to 32767)"},
        {"command 99", 1, "'99' is out of range (100 to 103)"},
        {"command 104", 1, "'104' is out of range (100 to 103)"},
        {"clock -1", 1, "'-1' is out of range (0 to 9223372036854775807)"},
        {"clock 99999999999999999999", 1, "'99999999999999999999' is out of range (0 to 9223372036854775807)"},
        {"screen 0 768", 1, "'0' is out of range (1 to 8192)"},
        {"screen 1024 8193", 1, "'8193' is out of range (1 to 8192)"},
        {"paint 10 0 10 5", 1, "paint needs LEFT < RIGHT and TOP < BOTTOM"},
        {"paint 0 5 10 4", 1, "paint needs LEFT < RIGHT and TOP < BOTTOM"},
        {"left 1 2\nscreen 640 480", 2, "screen may only be the first event"},
        {"screen 640 480\nscreen 640 480", 2, "screen may only be the first event"},
        {"# fine\nleft 1 2\n\nclock x\nleft nonsense", 4, "'x' is not a whole number"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseEvents(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_EQ(r.error, c.message) << c.text;
    }
}

// The bad word is quoted cut short and with its control bytes escaped.
TEST(ReplayEvents, ABadWordIsQuotedShortAndEscaped) {
    // The texts are std::string because one holds a zero byte: its explicit length of 9 keeps the
    // byte after "left 1 2", where a plain C string would end before it.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {std::string(1 << 20, 'x'), "unknown event '" + std::string(40, 'x') +
                                        "...' (left, right, command, paint, clock, screen)"},
        {"left 1 " + std::string(1 << 20, '9'), "'" + std::string(40, '9') + "...' is out of range (-32768 to 32767)"},
        {"\x1b[2Jleft 1 2", "unknown event '\\x1B[2Jleft' (left, right, command, paint, clock, screen)"},
        {std::string("left 1 2\0", 9), "'2\\x00' is not a whole number"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseEvents(c.text);
        EXPECT_EQ(r.errorLine, 1);
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(ReplayEvents, CommentsAndBlankLinesMayComeBeforeTheScreen) {
    const ParseResult r = ParseEvents("# made by hand\n\nscreen 640 400\nleft 1 2\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.script.screen, CSize(640, 400));
    ASSERT_EQ(r.script.events.size(), 1u);
    EXPECT_EQ(r.script.events[0].line, 4);
}

}  // namespace
