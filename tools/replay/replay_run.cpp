// The replay runner: the application's start-up on a headless screen, then
// each event as the system would deliver it.
#include "tools/replay/replay_run.h"

#include <algorithm>

#include "platform/shells/headless/headless_program.h"
#include "rules/rules.h"

namespace {

// Each run swaps in a clock, starts a headless program, plays the events in script order and
// returns either the final pixels or an error line. Clock events never reach the program: they set
// this variable, which the rules read through ReplayClock. It is shared by the whole process, so
// two runs must not overlap.
std::time_t g_replaySecond = 0;

std::time_t ReplayClock(std::time_t* out) {
    if (out != nullptr) *out = g_replaySecond;
    return g_replaySecond;
}

// The rules see the replay's clock for the length of one run.
class ClockSwap {
public:
    ClockSwap() : saved_(RulesClock) {
        g_replaySecond = 0;
        RulesClock = ReplayClock;
    }
    ~ClockSwap() { RulesClock = saved_; }
    ClockSwap(const ClockSwap&) = delete;
    ClockSwap& operator=(const ClockSwap&) = delete;

private:
    ClockFunction saved_;
};

Surface CopyOf(const ShellPixels& from) {
    Surface to(from.width, from.height);
    for (int y = 0; y < from.height; ++y) {
        // The stride counts pixels, not bytes, and may exceed the width: with a stride of 1024,
        // row 2 starts at pixel 2048.
        const uint32_t* row = from.pixels + static_cast<size_t>(y) * from.stride;
        std::copy(row, row + from.width, to.Row(y));
    }
    return to;
}

void Play(HeadlessProgram& program, const Event& e) {
    const auto arg = [&e](int i) { return static_cast<int>(e.args[i]); };
    switch (e.kind) {
        case EventKind::Left: program.LeftClick(arg(0), arg(1)); break;
        case EventKind::Right: program.RightClick(arg(0), arg(1)); break;
        case EventKind::Command: program.Command(static_cast<UINT>(e.args[0])); break;
        case EventKind::Paint: program.Expose(ShellRect{arg(0), arg(1), arg(2), arg(3)}); break;
        case EventKind::Clock: g_replaySecond = static_cast<std::time_t>(e.args[0]); break;
    }
}

}  // namespace

ReplayResult RunEvents(const EventScript& script) {
    // Declared before the program, so it is destroyed after it and the replay's clock covers both
    // start-up and shutdown.
    ClockSwap clock;
    ReplayResult result;
    HeadlessProgram program(ShellSize{script.screen.cx, script.screen.cy});
    int closedAt = 0;  // the line after which the window was gone
    for (const Event& e : script.events) {
        if (closedAt != 0) {
            result.errorLine = e.line;
            result.error = "the window closed at line " + std::to_string(closedAt) +
                           "; nothing can follow";
            return result;
        }
        Play(program, e);
        if (program.MainLayerWindow() == nullptr) closedAt = e.line;
    }
    if (closedAt != 0) {
        result.errorLine = closedAt;
        result.error = "the window closed here; there is no picture to write";
        return result;
    }
    result.client = CopyOf(program.Client());
    return result;
}
