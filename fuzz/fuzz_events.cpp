// Fuzz target: the replay tool's event reader. Any text gives a script of
// events within their ranges, or the first bad line with one short plain
// line of error.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "tools/replay/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParseResult r = ParseEvents(text);
    if (!r.ok()) {
        FuzzCheck(r.errorLine >= 1, "the bad line is named");
        FuzzCheck(IsShortPlainLine(r.error, 200), "error message");
        return 0;
    }
    FuzzCheck(r.script.screen.cx >= 1 && r.script.screen.cy >= 1, "screen size");
    int line = 0;
    for (const Event& e : r.script.events) {
        FuzzCheck(e.line > line, "events in line order");
        line = e.line;
        if (e.kind == EventKind::Left || e.kind == EventKind::Right)
            FuzzCheck(e.args[0] >= -32768 && e.args[0] <= 32767 && e.args[1] >= -32768 && e.args[1] <= 32767,
                      "click within 16 bits");
        if (e.kind == EventKind::Command) FuzzCheck(e.args[0] >= 100 && e.args[0] <= 103, "command id");
        if (e.kind == EventKind::Paint) FuzzCheck(e.args[0] < e.args[2] && e.args[1] < e.args[3], "paint rectangle");
    }
    return 0;
}
