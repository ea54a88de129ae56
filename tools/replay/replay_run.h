// Plays an event script on the game, run headlessly from its start-up, and
// hands back the client area's pixels at the end.
#pragma once

#include <string>

#include "platform/raster/surface.h"
#include "tools/replay/events.h"

struct ReplayResult {
    Surface client;     // empty when the run failed
    int errorLine = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Until the script's first `clock` event the random choices see second 0.
// The rules' clock is put back when the run ends.
ReplayResult RunEvents(const EventScript& script);
