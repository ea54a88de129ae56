// What a fuzz target's oracle does when a check fails: names the check on
// stderr and aborts, which libFuzzer records as a finding and the replay
// of the saved inputs as a failed test.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void FuzzCheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// A tool's message as the tools promise it: one line, no control bytes,
// and short whatever the input held.
inline bool IsShortPlainLine(std::string_view message, size_t maxBytes) {
    if (message.empty() || message.size() > maxBytes) return false;
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) return false;
    return true;
}
