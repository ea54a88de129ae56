// The replay tool's event list: one event a line, read into a script that
// the runner plays back. Bad lines are reported with their line number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/types.h"

enum class EventKind {
    Left,     // left X Y: a left click at a client point
    Right,    // right X Y: a right click at a client point
    Command,  // command ID: a menu command, 100 to 103
    Paint,    // paint L T R B: part of the client area uncovered and repainted
    Clock,    // clock SECONDS: the calendar second the next random choices see
};

struct Event {
    EventKind kind;
    int line;           // where it stands in the input, from 1
    int64_t args[4];    // as many as the kind takes
};

struct EventScript {
    CSize screen{1024, 768};  // `screen W H`, allowed only as the first event
    std::vector<Event> events;
};

struct ParseResult {
    EventScript script;
    int errorLine = 0;  // the first bad line, 0 when there is none
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the whole text: events, `#` comments (to the end of the line) and
// blank lines. Stops at the first bad line.
ParseResult ParseEvents(std::string_view text);
