// rcembed [--pack] SCRIPT.rc OUT.cpp: builds the files and menus named by a
// resource script into a C++ source of tables; --pack builds the files in
// packed, for a program that expands them at start (the web program). On any error it prints one line,
// "rcembed: FILE:LINE: message" (whatever the script holds is quoted with
// tools::Shown), exits with 1 and leaves OUT.cpp as it was.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/common/arguments.h"
#include "tools/common/file_io.h"
#include "tools/common/shown_text.h"
#include "tools/common/standard_streams.h"
#include "tools/rcembed/pack.h"
#include "tools/rcembed/rc_parser.h"
#include "tools/rcembed/table_writer.h"

namespace {

std::vector<std::vector<unsigned char>> ReadFiles(const rcembed::Script& script) {
    std::vector<std::vector<unsigned char>> contents;
    for (const rcembed::FileResource& f : script.files) {
        std::string why;
        auto bytes = tools::ReadWhole(f.path, rcembed::kMaxResourceBytes, &why);
        if (!bytes)
            throw rcembed::RcError(f.scriptFile, f.line,
                                   "cannot read \"" + tools::ShownPath(f.path.string()) + "\": " + why);
        contents.emplace_back(bytes->begin(), bytes->end());
    }
    return contents;
}

int Run(const std::filesystem::path& scriptPath, const std::filesystem::path& outPath, bool pack) {
    const rcembed::Script script = rcembed::LoadScript(scriptPath);
    const auto contents = ReadFiles(script);
    std::vector<std::vector<unsigned char>> packed;
    if (pack)
        for (const auto& bytes : contents) packed.push_back(rcembed::Pack(bytes));
    const std::string source =
        rcembed::WriteTables(script, contents, scriptPath.filename().string(), pack ? &packed : nullptr);
    std::string why;
    if (!tools::WriteWhole(outPath, source, &why))
        throw rcembed::RcError(outPath.string(), 0, "cannot write: " + why);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    tools::OpenStandardStreams();
    std::vector<std::string> args = tools::Arguments(argc, argv);
    const bool pack = args.size() == 4 && args[1] == "--pack";
    if (pack) args.erase(args.begin() + 1);
    // An option other than --pack is a mistake, not a script's name.
    if (args.size() != 3 || args[1].rfind("--", 0) == 0) {
        std::fprintf(stderr, "rcembed: usage: rcembed [--pack] SCRIPT.rc OUT.cpp\n");
        return 1;
    }
    try {
        return Run(tools::PathFromUtf8(args[1]), tools::PathFromUtf8(args[2]), pack);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rcembed: %s\n", e.what());
        return 1;
    }
}
