// The tools' handling of the paths that a user gives them: an input that
// is a folder, a FIFO or unreadable, an output that is a folder, a device,
// a read-only file or one of the inputs. Each is refused with one line and
// status 1, and nothing at the path, or beside it, is changed. An output
// that is a link, even to a file not made yet, is written where it points
// and the link kept. A replaced output keeps its permissions but not its
// set-id bits, and the tools run with closed standard streams as with
// them on the null device.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "tests/reference/replay_support.h"

namespace {

using replaytest::fs::path;
using replaytest::Quote;
using replaytest::ReadFile;
using replaytest::RunProgram;
using replaytest::Scratch;
using replaytest::WriteFile;
namespace fs = replaytest::fs;

// What a folder holds, links not followed: each entry's name, kind,
// permissions and content.
void Collect(const path& dir, const std::string& prefix, std::set<std::string>* entries) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const fs::file_status s = fs::symlink_status(e.path());
        std::string entry = prefix + e.path().filename().string();
        if (s.type() == fs::file_type::directory) Collect(e.path(), entry + "/", entries);
        entry.append(" ").append(std::to_string(static_cast<int>(s.type())));
        entry.append(" ").append(std::to_string(static_cast<int>(s.permissions())));
        // The bytes by their size and hash, so that a failure names the entry in a short line.
        if (s.type() == fs::file_type::regular) {
            const std::string bytes = ReadFile(e.path());
            entry.append(" ").append(std::to_string(bytes.size()));
            entry.append(" #").append(std::to_string(std::hash<std::string>{}(bytes)));
        }
        entries->insert(entry);
    }
}

std::set<std::string> Snapshot(const path& dir) {
    std::set<std::string> entries;
    Collect(dir, "", &entries);
    return entries;
}

struct Tool {
    const char* name;
    const char* program;
    const char* input;  // a good input, written as "good.in"
    const char* cannotRead;
    const char* cannotWrite;
};

const Tool kTools[] = {
    {"replay", REPLAY_PATH, "left 177 187\n", "cannot read the events: ", "cannot write the picture: "},
    {"rcembed", RCEMBED_PATH, "M MENU BEGIN END\n", "cannot read the script: ", "cannot write: "},
};

// Sets up one odd path in the scratch folder and names it.
struct OddPath {
    const char* what;
    std::function<path(const Scratch&)> make;
    const char* reason;
};

path MakeFolder(const Scratch& s) {
    fs::create_directories(s / "folder");
    WriteFile(s / "folder" / "inside.txt", "the user's file");
    return s / "folder";
}

path MakeFifo(const Scratch& s) {
    EXPECT_EQ(::mkfifo((s / "fifo").c_str(), 0644), 0);
    return s / "fifo";
}

// A link to itself: for every user, root included, unreadable as an input
// and leading nowhere as an output.
path MakeLinkLoop(const Scratch& s) {
    fs::create_symlink("loop", s / "loop");
    return s / "loop";
}

// A device of the scratch folder's own where the system lets us make one
// (writing to it fails, as to /dev/full); else /dev/full itself.
path MakeDevice(const Scratch& s) {
    if (::mknod((s / "device").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) return s / "device";
    return "/dev/full";
}

path MakeReadOnly(const Scratch& s) {
    WriteFile(s / "kept.bmp", "the user's picture");
    fs::permissions(s / "kept.bmp", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return s / "kept.bmp";
}

// A link to a file in a folder that does not exist.
path MakeLinkIntoMissingFolder(const Scratch& s) {
    fs::create_symlink("none/new.out", s / "dangling");
    return s / "dangling";
}

void ExpectOneLineRefusal(const replaytest::RunResult& r, const std::string& prefix, const char* reason) {
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(ToolFiles, AnInputThatIsNoRegularFileIsRefused) {
    const OddPath cases[] = {
        {"folder", MakeFolder, "is a directory"},
        {"FIFO without a writer", MakeFifo, "is not a regular file"},
        {"unreadable", MakeLinkLoop, "Too many levels of symbolic links"},
    };
    for (const Tool& tool : kTools) {
        for (const OddPath& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ", " + c.what);
            Scratch scratch("tool_files");
            const path input = c.make(scratch);
            WriteFile(scratch / "out", "older output");
            const auto before = Snapshot(scratch.Path());
            const auto r = RunProgram(scratch, tool.program, Quote(input.string()) + " " +
                                                                 Quote((scratch / "out").string()));
            ExpectOneLineRefusal(r, std::string(tool.name) + ": " + input.string() + ": " + tool.cannotRead,
                                 c.reason);
            EXPECT_EQ(Snapshot(scratch.Path()), before);
        }
    }
}

TEST(ToolFiles, AnOutputThatIsNoWritableRegularFileIsLeftAsItWas) {
    const OddPath cases[] = {
        {"folder", MakeFolder, "is a directory"},
        {"device", MakeDevice, "is not a regular file"},
        {"read-only file", MakeReadOnly, "is read-only"},
        {"link loop", MakeLinkLoop, "Too many levels of symbolic links"},
        {"link into a missing folder", MakeLinkIntoMissingFolder, "No such file or directory"},
    };
    for (const Tool& tool : kTools) {
        for (const OddPath& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ", " + c.what);
            Scratch scratch("tool_files");
            WriteFile(scratch / "good.in", tool.input);
            const path out = c.make(scratch);
            const auto before = Snapshot(scratch.Path());
            const auto r = RunProgram(scratch, tool.program, Quote((scratch / "good.in").string()) + " " +
                                                                 Quote(out.string()));
            ExpectOneLineRefusal(r, std::string(tool.name) + ": " + out.string() + ": " + tool.cannotWrite,
                                 c.reason);
            EXPECT_EQ(Snapshot(scratch.Path()), before);
        }
    }
}

// A good run replaces the file, keeps its permissions, and writes through
// a link to the file that it names, leaving the link.
TEST(ToolFiles, AWriteReplacesTheFileThatALinkNamesAndKeepsItsPermissions) {
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.name);
        Scratch scratch("tool_files");
        WriteFile(scratch / "good.in", tool.input);
        WriteFile(scratch / "target", "older output");
        fs::permissions(scratch / "target", fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink("target", scratch / "link");
        const auto r = RunProgram(scratch, tool.program, Quote((scratch / "good.in").string()) + " " +
                                                             Quote((scratch / "link").string()));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_symlink(scratch / "link"));
        EXPECT_NE(ReadFile(scratch / "target"), "older output");
        EXPECT_EQ(fs::status(scratch / "target").permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 3);
    }
}

// An output's name as long as the system allows is written: the
// temporary file beside it takes a shorter one.
TEST(ToolFiles, AnOutputNameOfTheLongestLengthIsWritten) {
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.name);
        Scratch scratch("tool_files");
        WriteFile(scratch / "good.in", tool.input);
        const path out = scratch / std::string(255, 'o');
        const auto r = RunProgram(scratch, tool.program, Quote((scratch / "good.in").string()) + " " +
                                                             Quote(out.string()));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(out));
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 2);
    }
}

// A link to a file not made yet is written through like any other: the
// file is made where the link points, each link read from its own folder,
// and the links stay as they were.
TEST(ToolFiles, AWriteThroughALinkToAMissingFileMakesTheFileItNames) {
    struct Dangling {
        const char* what;
        std::function<void(const Scratch&)> links;  // "out" is the path given
        const char* made;
    };
    const Dangling cases[] = {
        {"into a folder", [](const Scratch& s) { fs::create_symlink("gen/new.out", s / "out"); }, "gen/new.out"},
        {"by an absolute path",
         [](const Scratch& s) { fs::create_symlink(s / "gen" / "new.out", s / "out"); }, "gen/new.out"},
        {"through a link in another folder",
         [](const Scratch& s) {
             fs::create_symlink("gen/hop", s / "out");
             fs::create_symlink("../new.out", s / "gen" / "hop");
         },
         "new.out"},
        {"through a link to a folder",
         [](const Scratch& s) {
             fs::create_symlink("gen", s / "to_gen");
             fs::create_symlink("to_gen/new.out", s / "out");
         },
         "gen/new.out"},
    };
    for (const Tool& tool : kTools) {
        Scratch direct("tool_files_direct");
        WriteFile(direct / "good.in", tool.input);
        ASSERT_EQ(RunProgram(direct, tool.program, Quote((direct / "good.in").string()) + " " +
                                                       Quote((direct / "out").string()))
                      .status,
                  0);
        for (const Dangling& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ", " + c.what);
            Scratch scratch("tool_files");
            WriteFile(scratch / "good.in", tool.input);
            fs::create_directories(scratch / "gen");
            c.links(scratch);
            const auto before = Snapshot(scratch.Path());
            const auto r = RunProgram(scratch, tool.program, Quote((scratch / "good.in").string()) + " " +
                                                                 Quote((scratch / "out").string()));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch / c.made))) << c.made << " was not made";
            EXPECT_TRUE(ReadFile(scratch / c.made) == ReadFile(direct / "out")) << "not what a plain write makes";
            // Without the file made, nothing else has changed: no link replaced, nothing left beside.
            fs::remove(scratch / c.made);
            EXPECT_EQ(Snapshot(scratch.Path()), before);
        }
    }
}

// The output named as the input, through a hard or a symbolic link, or (for
// rcembed) as a file that the script builds in or includes: the same file
// by device and inode is refused, whatever its name.
TEST(ToolFiles, AnOutputThatIsAlsoAnInputIsRefused) {
    struct SameFile {
        const Tool& tool;
        const char* what;
        const char* input;  // written as "in"
        std::function<path(const Scratch&)> output;
    };
    const Tool& replay = kTools[0];
    const Tool& rcembed = kTools[1];
    const auto itself = [](const Scratch& s) { return s / "in"; };
    const auto hardLink = [](const Scratch& s) {
        fs::create_hard_link(s / "in", s / "other");
        return s / "other";
    };
    const auto symLink = [](const Scratch& s) {
        fs::create_symlink("in", s / "link");
        return s / "link";
    };
    const auto dotted = [](const Scratch& s) { return s.Path() / "." / "in"; };
    const auto data = [](const Scratch& s) {
        WriteFile(s / "data.bin", "abc");
        return s / "data.bin";
    };
    const auto header = [](const Scratch& s) {
        WriteFile(s / "ids.h", "#define ID_GO 5\n");
        return s / "ids.h";
    };
    const SameFile cases[] = {
        {replay, "the same name", replay.input, itself},
        {replay, "a hard link", replay.input, hardLink},
        {rcembed, "the same name", rcembed.input, itself},
        {rcembed, "a path through .", rcembed.input, dotted},
        {rcembed, "a symbolic link", rcembed.input, symLink},
        {rcembed, "a file built in", "D BITMAP \"data.bin\"\n", data},
        {rcembed, "an included header", "#include \"ids.h\"\nM MENU BEGIN END\n", header},
    };
    for (const SameFile& c : cases) {
        SCOPED_TRACE(std::string(c.tool.name) + ", " + c.what);
        Scratch scratch("tool_files");
        WriteFile(scratch / "in", c.input);
        const path out = c.output(scratch);
        const auto before = Snapshot(scratch.Path());
        const auto r = RunProgram(scratch, c.tool.program,
                                  Quote((scratch / "in").string()) + " " + Quote(out.string()));
        ExpectOneLineRefusal(r, std::string(c.tool.name) + ": " + out.string() + ": " + c.tool.cannotWrite,
                             "is also an input");
        EXPECT_EQ(Snapshot(scratch.Path()), before);
    }
    // Standard input that is the output file.
    Scratch scratch("tool_files");
    WriteFile(scratch / "in", replay.input);
    const auto r = RunProgram(scratch, REPLAY_PATH, "- " + Quote((scratch / "in").string()) + " < " +
                                                        Quote((scratch / "in").string()));
    ExpectOneLineRefusal(r, "replay: " + (scratch / "in").string() + ": " + replay.cannotWrite,
                         "is also an input");
    EXPECT_EQ(ReadFile(scratch / "in"), replay.input);
}

// A set-user-id or set-group-id bit on the file replaced would give the
// new content rights that were granted to the old; the other bits stay.
TEST(ToolFiles, AReplacedOutputLosesItsSetIdBits) {
    const struct {
        fs::perms before, after;
    } cases[] = {
        {fs::perms(04755), fs::perms(0755)},
        {fs::perms(02775), fs::perms(0775)},
        {fs::perms(06710), fs::perms(0710)},
    };
    const auto octal = [](fs::perms p) {
        char text[8];
        std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(p));
        return std::string(text);
    };
    for (const Tool& tool : kTools) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ", mode " + octal(c.before));
            Scratch scratch("tool_files");
            WriteFile(scratch / "good.in", tool.input);
            WriteFile(scratch / "out", "older output");
            fs::permissions(scratch / "out", c.before);
            ASSERT_EQ(octal(fs::status(scratch / "out").permissions()), octal(c.before)) << "the mode was not set";
            const auto r = RunProgram(scratch, tool.program, Quote((scratch / "good.in").string()) + " " +
                                                                 Quote((scratch / "out").string()));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(ReadFile(scratch / "out"), "older output");
            EXPECT_EQ(octal(fs::status(scratch / "out").permissions()), octal(c.after));
        }
    }
}

// Started with standard streams closed, a tool runs as with them on the
// null device: a closed standard input is an empty one, and no file the
// tool opens takes the place of standard error.
TEST(ToolFiles, ClosedStandardStreamsActAsTheNullDevice) {
    for (const char* closed : {"<&-", "<&- >&-"}) {
        SCOPED_TRACE(closed);
        Scratch scratch("tool_files");
        const auto withNull = RunProgram(scratch, REPLAY_PATH, "- " + Quote((scratch / "null.bmp").string()) +
                                                                   " </dev/null");
        ASSERT_EQ(withNull.status, 0) << withNull.err;
        const auto withClosed = RunProgram(
            scratch, REPLAY_PATH, "- " + Quote((scratch / "closed.bmp").string()) + " " + closed);
        EXPECT_EQ(withClosed.status, 0) << withClosed.err;
        EXPECT_EQ(ReadFile(scratch / "closed.bmp"), ReadFile(scratch / "null.bmp"));
    }
}

}  // namespace
