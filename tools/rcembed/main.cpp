// rcembed SCRIPT.rc OUT.cpp: builds the files and menus named by a resource
// script into a C++ source of tables. On any error it prints one line,
// "rcembed: FILE:LINE: message", exits with 1 and leaves OUT.cpp as it was.
#include <cstdio>
#include <exception>

#include "tools/rcembed/file_io.h"
#include "tools/rcembed/rc_parser.h"
#include "tools/rcembed/table_writer.h"

namespace {

std::vector<std::vector<unsigned char>> ReadFiles(const rcembed::Script& script) {
    std::vector<std::vector<unsigned char>> contents;
    for (const rcembed::FileResource& f : script.files) {
        std::string why;
        auto bytes = rcembed::ReadBytes(f.path, &why);
        if (!bytes)
            throw rcembed::RcError(f.scriptFile, f.line, "cannot read \"" + f.path.string() + "\": " + why);
        contents.push_back(std::move(*bytes));
    }
    return contents;
}

// Keeps the message on one line whatever a script's labels hold.
std::string OneLine(const char* message) {
    std::string s;
    for (const char* p = message; *p; ++p) {
        if (*p == '\n') s += "\\n";
        else if (*p == '\r') s += "\\r";
        else s += *p;
    }
    return s;
}

int Run(const std::filesystem::path& scriptPath, const std::filesystem::path& outPath) {
    const rcembed::Script script = rcembed::LoadScript(scriptPath);
    const auto contents = ReadFiles(script);
    const std::string source = rcembed::WriteTables(script, contents, scriptPath.filename().string());
    std::string why;
    if (!rcembed::WriteWhole(outPath, source, &why))
        throw rcembed::RcError(outPath.string(), 0, "cannot write: " + why);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "rcembed: usage: rcembed SCRIPT.rc OUT.cpp\n");
        return 1;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rcembed: %s\n", OneLine(e.what()).c_str());
        return 1;
    }
}
