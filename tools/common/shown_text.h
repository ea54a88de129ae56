// User input as the tools' error messages quote it: on one line, with
// control bytes and bytes outside ASCII written as escapes, and cut short,
// so that a bad word of a megabyte or a stray escape sequence neither
// floods nor drives the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tools {

// At most maxBytes of shown text (escapes counted whole), then "..." when
// there was more.
constexpr size_t kShownBytes = 40;
std::string Shown(std::string_view text, size_t maxBytes = kShownBytes);
// A path: escaped, and cut only when longer than any path a person types.
constexpr size_t kShownPathBytes = 256;
inline std::string ShownPath(std::string_view path) { return Shown(path, kShownPathBytes); }

}  // namespace tools
