// replay EVENTS OUT.bmp: runs the game headlessly from a list of events
// (EVENTS, or - for standard input) and writes the client area as a
// 24-bit bitmap. Any bad line or failure: one line on standard error,
// exit status 1, and no output file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/replay/bmp_writer.h"
#include "tools/replay/events.h"
#include "tools/replay/replay_run.h"

namespace {

int Fail(const std::string& where, const std::string& message) {
    std::cerr << "replay: " << where << ": " << message << "\n";
    return 1;
}

bool ReadAll(const std::string& path, std::string* text) {
    std::ostringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
        *text = buffer.str();
        return !std::cin.bad();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) return true;
    std::remove(path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: replay EVENTS OUT.bmp   (EVENTS may be - for standard input)\n";
        return 1;
    }
    const std::string eventsPath = argv[1], outPath = argv[2];
    std::string text;
    if (!ReadAll(eventsPath, &text)) return Fail(eventsPath, "cannot read the events");

    const ParseResult parsed = ParseEvents(text);
    if (!parsed.ok()) return Fail(std::to_string(parsed.errorLine), parsed.error);

    const ReplayResult run = RunEvents(parsed.script);
    if (!run.ok()) return Fail(std::to_string(run.errorLine), run.error);

    if (!WriteAll(outPath, EncodeBmp24(run.client))) return Fail(outPath, "cannot write the picture");
    return 0;
}
