// replay EVENTS OUT.bmp: runs the game headlessly from a list of events
// (EVENTS, or - for standard input) and writes the client area as a
// 24-bit bitmap. Any bad line or failure: one line on standard error,
// exit status 1, and whatever was at OUT.bmp left as it was.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/arguments.h"
#include "tools/common/file_io.h"
#include "tools/common/shown_text.h"
#include "tools/common/standard_streams.h"
#include "tools/replay/bmp_writer.h"
#include "tools/replay/events.h"
#include "tools/replay/replay_run.h"

namespace {

// Far more than any list of events needs; a larger input is a mistake.
constexpr size_t kMaxEventBytes = size_t{16} << 20;

int Fail(const std::string& where, const std::string& message) {
    std::cerr << "replay: " << where << ": " << message << "\n";
    return 1;
}

std::optional<std::string> ReadEvents(const std::string& path, std::string* why) {
    if (path == "-") return tools::ReadStandardInput(kMaxEventBytes, why);
    return tools::ReadWhole(tools::PathFromUtf8(path), kMaxEventBytes, why);
}

}  // namespace

int main(int argc, char** argv) {
    tools::OpenStandardStreams();
    const std::vector<std::string> args = tools::Arguments(argc, argv);
    if (args.size() != 3) {
        std::cerr << "usage: replay EVENTS OUT.bmp   (EVENTS may be - for standard input)\n";
        return 1;
    }
    const std::string& eventsPath = args[1];
    const std::string& outPath = args[2];
    std::string why;
    const std::optional<std::string> text = ReadEvents(eventsPath, &why);
    if (!text) return Fail(tools::ShownPath(eventsPath), "cannot read the events: " + why);

    const ParseResult parsed = ParseEvents(*text);
    if (!parsed.ok()) return Fail(std::to_string(parsed.errorLine), parsed.error);

    const ReplayResult run = RunEvents(parsed.script);
    if (!run.ok()) return Fail(std::to_string(run.errorLine), run.error);

    const std::vector<unsigned char> picture = EncodeBmp24(run.client);
    const std::string_view bytes(reinterpret_cast<const char*>(picture.data()), picture.size());
    if (!tools::WriteWhole(tools::PathFromUtf8(outPath), bytes, &why))
        return Fail(tools::ShownPath(outPath), "cannot write the picture: " + why);
    return 0;
}
