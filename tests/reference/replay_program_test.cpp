// The replay program: a picture of the client area from a file or from
// standard input; for bad input one line on standard error, status 1 and
// no picture written (an older file of that name is left alone).
#include <gtest/gtest.h>

#include "platform/resources/image_decode.h"
#include "tests/reference/replay_support.h"

namespace replaytest {
namespace {

// Runs the built replay program through the shell and checks what a caller sees: exit status,
// standard error and the picture file. Each test makes its own Scratch folder, writes the events
// there, calls RunReplay and then reads back the output. This helper decodes a picture for the
// pixel checks; elsewhere the raw bytes are compared.
BitmapResult DecodeFile(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    return DecodeBmp(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

TEST(ReplayProgram, WritesTheClientAreaFromAFileOrStandardInput) {
    Scratch scratch;
    const std::string events = "clock 5\nleft 177 187\n";
    WriteFile(scratch / "game.events", events);
    const RunResult fromFile =
        RunReplay(scratch, Quote((scratch / "game.events").string()) + " " + Quote((scratch / "a.bmp").string()));
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.err, "");
    // The argument string goes to the shell unchanged, so the unquoted < redirects the same events
    // file into the program's standard input.
    const RunResult fromInput = RunReplay(
        scratch, "- " + Quote((scratch / "b.bmp").string()) + " < " + Quote((scratch / "game.events").string()));
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;

    const BitmapResult a = DecodeFile(scratch / "a.bmp");
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_EQ(a.pixels.Width(), 548);
    EXPECT_EQ(a.pixels.Height(), 370);
    // Both runs get the same events, including the clock line, so the files must agree byte for
    // byte and not just in their pixels.
    EXPECT_EQ(ReadFile(scratch / "a.bmp"), ReadFile(scratch / "b.bmp"));
    // The user's blue piece in the centre cell.
    EXPECT_EQ(a.pixels.Pixel(177, 187), 0x5B76BCu);
}

TEST(ReplayProgram, BadInputIsOneLineAndNoPicture) {
    const struct {
        const char* events;  // null: the events file does not exist
        // With an events text this is the whole of standard error; for the missing file it is only
        // the tail, as the scratch path that precedes it is known only at run time.
        const char* message;
    } cases[] = {
        {"left 1 2\n\njump 3\n", "replay: 3: unknown event 'jump' (left, right, command, paint, clock, screen)\n"},
        {"command 104\n", "replay: 1: '104' is out of range (100 to 103)\n"},
        {"command 100\nleft 1 1\n", "replay: 2: the window closed at line 1; nothing can follow\n"},
        {"# bye\ncommand 100\n", "replay: 2: the window closed here; there is no picture to write\n"},
        {nullptr, "cannot read the events: No such file or directory\n"},
    };
    Scratch scratch;
    for (const auto& c : cases) {
        // The missing file has its own name because bad.events stays in the shared folder from the
        // earlier cases.
        const fs::path events = scratch / (c.events ? "bad.events" : "missing.events");
        if (c.events) WriteFile(events, c.events);
        const fs::path out = scratch / "out.bmp";
        // Each case runs twice. This first run starts with a file already in place, whose contents
        // must survive, so the program may not truncate its output before the events are accepted.
        WriteFile(out, "older picture");
        const RunResult r = RunReplay(scratch, Quote(events.string()) + " " + Quote(out.string()));
        EXPECT_EQ(r.status, 1) << r.err;
        if (c.events)
            EXPECT_EQ(r.err, c.message);
        else
            EXPECT_EQ(r.err, "replay: " + events.string() + ": " + c.message);
        EXPECT_EQ(ReadFile(out), "older picture");
        // Without the older file the second run shows that a failure does not create a picture
        // either.
        fs::remove(out);
        const RunResult fresh = RunReplay(scratch, Quote(events.string()) + " " + Quote(out.string()));
        EXPECT_EQ(fresh.status, 1);
        EXPECT_FALSE(fs::exists(out)) << r.err;
    }
}

TEST(ReplayProgram, UsageAndUnwritablePicture) {
    Scratch scratch;
    const RunResult usage = RunReplay(scratch, "only-one-argument");
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "usage: replay EVENTS OUT.bmp   (EVENTS may be - for standard input)\n");

    // An empty events file is valid input, so the failure below can only come from the output
    // path, whose folder is never created.
    WriteFile(scratch / "empty.events", "");
    const fs::path out = scratch / "no-such-folder" / "x.bmp";
    const RunResult unwritable =
        RunReplay(scratch, Quote((scratch / "empty.events").string()) + " " + Quote(out.string()));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "replay: " + out.string() + ": cannot write the picture: No such file or directory\n");
}

}  // namespace
}  // namespace replaytest
