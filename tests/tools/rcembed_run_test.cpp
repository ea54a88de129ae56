// The rcembed program as the build runs it: its exit status, its one line
// on stderr and the output file that it writes only when all went well.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives the same empty string as an empty one, so a test that expects
// content also finds out that the file is missing. Binary mode keeps the bytes as they are on
// disk.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder for one test and process, removed afterwards.
class RcembedRun : public testing::Test {
protected:
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folder. Every test starts with the same two inputs, ids.h and data.bin, which the expected
    // sets of file names therefore include.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("rcembed_run_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would add names to what Files()
        // returns, so it goes first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "ids.h") << "#define ID_GO 5\n";
        std::ofstream(dir_ / "data.bin", std::ios::binary) << "abc";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Overwrites s.rc on each call, so a loop can write one case after another. The stream is a
    // temporary that closes at the end of its statement, so the script is complete on disk before
    // Run starts the program.
    fs::path WriteScript(const std::string& text) {
        std::ofstream(dir_ / "s.rc") << text;
        return dir_ / "s.rc";
    }

    // Runs rcembed with the given arguments; its exit status and stderr.
    int Run(const std::vector<std::string>& args, std::string* err) {
        // The command goes through the shell, so each word stands in single quotes to keep spaces
        // and other special characters literal. An argument must not contain a single quote
        // itself.
        std::string command = std::string("'") + RCEMBED_PATH + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " 2> '" + (dir_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        *err = Slurp(dir_ / "stderr.txt");
        // The capture file lies in the test's own folder and must go before the test calls
        // Files(), or it would count as something that rcembed left behind.
        fs::remove(dir_ / "stderr.txt");
        // std::system returns a wait status, not the exit code. Anything but a normal exit becomes
        // -1, which matches neither the 0 nor the 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Only names directly in the folder, sorted by the set, so the order in which the directory
    // lists them does not matter. Comparing the whole set also catches a stray temporary file.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
};

TEST_F(RcembedRun, AGoodScriptWritesTheTablesAndNothingElse) {
    const fs::path script = WriteScript(
        "#include \"ids.h\"\nD BITMAP \"data.bin\"\nM MENU BEGIN POPUP \"&P\" BEGIN MENUITEM \"&Go\", ID_GO END END\n");
    std::string err;
    EXPECT_EQ(Run({script.string(), (dir_ / "out.cpp").string()}, &err), 0);
    EXPECT_EQ(err, "");
    const std::string out = Slurp(dir_ / "out.cpp");
    // The bytes of data.bin, "abc", are 0x61, 0x62 and 0x63. The script names the file without a
    // folder and Run does not change the working directory, so it has to be found beside the
    // script.
    EXPECT_NE(out.find("0x61,0x62,0x63,"), std::string::npos) << out;
    // ID_GO comes out as the number that ids.h gives it, 5.
    EXPECT_NE(out.find("{\"&Go\", 5u}"), std::string::npos) << out;
    EXPECT_EQ(Files(), (std::set<std::string>{"ids.h", "data.bin", "s.rc", "out.cpp"}));
}

// Packed, each file is an empty array of its size, for the program to
// expand it into, and its bytes deflated in the zlib format, which expand
// to the file exactly; the packed table pairs them.
TEST_F(RcembedRun, PackedEachFileIsRoomOfItsSizeAndItsBytesDeflated) {
    std::string picture;
    // Every seventh byte varies and the rest are 0x42, so the picture packs well without being
    // uniform: byte 7 is 7, byte 8 is 0x42 and byte 252 is 252 % 251 = 1.
    for (int i = 0; i < 5000; ++i) picture += static_cast<char>(i % 7 == 0 ? i % 251 : 0x42);
    std::ofstream(dir_ / "p.bmp", std::ios::binary) << picture;
    const fs::path script = WriteScript("P BITMAP \"p.bmp\"\nD BITMAP \"data.bin\"\n");
    std::string err;
    ASSERT_EQ(Run({"--pack", script.string(), (dir_ / "out.cpp").string()}, &err), 0) << err;
    const std::string out = Slurp(dir_ / "out.cpp");
    // In the order of the script's lines, since the arrays are numbered that way: kData0 is the
    // picture and kData1 is data.bin.
    const std::string files[] = {picture, "abc"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        const std::string size = std::to_string(files[i].size());
        EXPECT_NE(out.find("alignas(4) unsigned char kData" + n + "[" + size + "];"), std::string::npos) << out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, std::regex("const unsigned char kPacked" + n + "\\[(\\d+)\\] = \\{([^}]*)\\}")));
        std::vector<unsigned char> packed;
        // A copy with a name, because the regex iterators below keep pointing into the string that
        // they search. The pattern is a named object for the same reason.
        const std::string hex = m[2];
        const std::regex byte("0x([0-9a-f]{2})");
        for (auto it = std::sregex_iterator(hex.begin(), hex.end(), byte);
             it != std::sregex_iterator(); ++it)
            packed.push_back(static_cast<unsigned char>(std::stoi((*it)[1], nullptr, 16)));
        // The pattern takes only two lowercase hex digits after 0x, so a byte written in another
        // form is not collected and shows up here as a wrong count.
        EXPECT_EQ(std::to_string(packed.size()), m[1].str());
        EXPECT_NE(out.find("{kData" + n + ", " + size + ", kPacked" + n + ", " + m[1].str() + "},"), std::string::npos);
        // Sixteen bytes more than the file needs, so that data expanding to slightly too much is
        // seen as a difference below and not just as a full buffer. For "abc" the room is 19
        // bytes.
        std::string expanded(files[i].size() + 16, '\0');
        // Holds the room on the way in and the expanded size on the way out, to which the string
        // is then cut.
        uLongf length = expanded.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(expanded.data()), &length, packed.data(), packed.size()), Z_OK);
        expanded.resize(length);
        EXPECT_EQ(expanded, files[i]);
    }
    EXPECT_LT(out.find("kPacked0["), out.find("kPacked1["));
    EXPECT_NE(out.find("kPackedResourceCount = 2;"), std::string::npos);
    // Written out as in 0x42, each byte takes five characters, so the 5000 bytes unpacked would
    // need 25000. Staying below 5000 is possible only with packed data.
    EXPECT_LT(out.size(), picture.size()) << "the picture was not packed";
}

// The line is the one that the message must name, counted from 1 with blank lines included: the
// folder case has two blank lines first and expects 3. The message is only a part of the text
// expected.
struct BrokenScript {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

TEST_F(RcembedRun, ABrokenScriptGivesOneLineExitOneAndNoOutput) {
    const BrokenScript cases[] = {
        {"syntax", "D BITMAP \"data.bin\"\nM MENU BEGIN POPUP \"p\" BEGIN MENUITEM \"x\" 5 END END\n", 2,
         "expected ','"},
        {"unknown id", "#include \"ids.h\"\nM MENU BEGIN POPUP \"p\" BEGIN\nMENUITEM \"x\", ID_STOP END END\n", 3,
         "unknown id macro ID_STOP"},
        {"missing file", "D BITMAP \"data.bin\"\nE BITMAP \"none.bmp\"\n", 2, "cannot read"},
        {"folder as file", "\n\nE ICON \".\"\n", 3, "is a directory"},
        {"newline in a label", "M MENU BEGIN POPUP \"a\\nb\" BEGIN 5 END END\n", 1, "a\\nb"},
        {"picture that is a device", "D BITMAP \"/dev/zero\"\n", 1,
         "cannot read \"/dev/zero\": is not a regular file"},
        {"#include of a device", "\n#include \"/dev/zero\"\n", 2, "cannot read \"/dev/zero\": is not a regular file"},
    };
    for (const BrokenScript& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path script = WriteScript(c.text);
        std::string err;
        EXPECT_EQ(Run({script.string(), (dir_ / "out.cpp").string()}, &err), 1);
        const std::string prefix = "rcembed: " + script.string() + ":" + std::to_string(c.line) + ": ";
        // With 0 as the last position to try, rfind matches only at the start, so this checks that
        // the line begins with the prefix.
        EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.back(), '\n');
        // No out.cpp and no partial file under another name. The cases share one folder, so a
        // leftover would fail the later ones too.
        EXPECT_EQ(Files(), (std::set<std::string>{"ids.h", "data.bin", "s.rc"}));
    }
}

// Bad input is quoted cut short and with its control bytes escaped, so
// the message stays one short line that cannot drive the terminal.
TEST_F(RcembedRun, BadInputIsQuotedShortAndEscaped) {
    const std::string longWord(100000, 'W');
    // The long word must be cut to 40 characters and three dots. The text with a NUL byte is built
    // with its length, 14, because a string made from the bare literal would end before that byte.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {longWord + " \"x\"\n", "expected a resource type after " + std::string(40, 'W') + "..., found \"x\""},
        {"M MENU BEGIN POPUP \"\x1b[31mred\" BEGIN 5 END END\n",
         "expected MENUITEM or END in POPUP \"\\x1B[31mred\", found 5"},
        {std::string("A BITMAP \"a\"\n\0", 14), "unexpected character '\\x00'"},
        {"A \x1b[2J BITMAP\n", "unexpected character '\\x1B'"},
    };
    for (const auto& c : cases) {
        const fs::path script = WriteScript(c.text);
        std::string err;
        EXPECT_EQ(Run({script.string(), (dir_ / "out.cpp").string()}, &err), 1);
        // Searching from ".rc:" skips the colon after the program's name and finds the one after
        // the line number. The rest is compared whole, so nothing may follow the message.
        const size_t colon = err.find(": ", err.find(".rc:"));
        ASSERT_NE(colon, std::string::npos) << err.substr(0, 200);
        EXPECT_EQ(err.substr(colon + 2), c.message + "\n");
    }
}

// Files built in are read up to a cap: a larger one is named with the cap.
TEST_F(RcembedRun, AFileLargerThanTheCapIsRefused) {
    // One byte over the cap: 16 << 20 is 16777216. Growing the file fills it with zero bytes after
    // "abc".
    fs::resize_file(dir_ / "data.bin", (16 << 20) + 1);
    const fs::path script = WriteScript("D BITMAP \"data.bin\"\n");
    std::string err;
    EXPECT_EQ(Run({script.string(), (dir_ / "out.cpp").string()}, &err), 1);
    EXPECT_EQ(err, "rcembed: " + script.string() + ":1: cannot read \"" + (dir_ / "data.bin").string() +
                       "\": is longer than the 16777216 bytes allowed\n");
}

// The other failing runs start without an output file; this one has an older file to lose.
TEST_F(RcembedRun, AFailedRunLeavesAnEarlierOutputAsItWas) {
    std::ofstream(dir_ / "out.cpp") << "earlier";
    const fs::path script = WriteScript("E BITMAP \"none.bmp\"\n");
    std::string err;
    EXPECT_EQ(Run({script.string(), (dir_ / "out.cpp").string()}, &err), 1);
    EXPECT_EQ(Slurp(dir_ / "out.cpp"), "earlier");
}

TEST_F(RcembedRun, MissingScriptUnwritableOutputAndBadArgumentsFail) {
    const fs::path script = WriteScript("D BITMAP \"data.bin\"\n");
    // These failures belong to no line of the script, so the messages carry no line number and are
    // compared whole. The last three cases are a missing output, --pack not counting as a path,
    // and an unknown option.
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{(dir_ / "none.rc").string(), (dir_ / "out.cpp").string()},
         "rcembed: " + (dir_ / "none.rc").string() + ": cannot read the script: No such file or directory\n"},
        {{script.string(), (dir_ / "no" / "out.cpp").string()},
         "rcembed: " + (dir_ / "no" / "out.cpp").string() + ": cannot write: No such file or directory\n"},
        {{script.string()}, "rcembed: usage: rcembed [--pack] SCRIPT.rc OUT.cpp\n"},
        {{"--pack", script.string()}, "rcembed: usage: rcembed [--pack] SCRIPT.rc OUT.cpp\n"},
        {{"--pak", script.string(), (dir_ / "out.cpp").string()}, "rcembed: usage: rcembed [--pack] SCRIPT.rc OUT.cpp\n"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.args, &err), 1);
        EXPECT_EQ(err, c.expected);
        // Neither out.cpp nor the folder "no" may have been created.
        EXPECT_EQ(Files(), (std::set<std::string>{"ids.h", "data.bin", "s.rc"}));
    }
}

}  // namespace
