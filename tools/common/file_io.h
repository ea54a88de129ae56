// Reading and writing whole files for the tools, safe for whatever path a
// user names: only regular files are read, and never more than a cap; a
// write goes to a new file beside the target, renamed over it once
// complete, so the target is either the whole new content or untouched,
// and a path that is not a regular file is refused, never replaced.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// A path from UTF-8 text (a tool's argument, a name in a script). On
// Windows the standard library reads plain narrow text in the ANSI code
// page; text marked as UTF-8 is read as such everywhere.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The bytes of a regular file of at most maxBytes, or nullopt with the
// reason in *why ("is a directory", "is not a regular file", ...).
std::optional<std::string> ReadWhole(const std::filesystem::path& path, size_t maxBytes,
                                     std::string* why);
// Standard input to its end, at most maxBytes of it.
std::optional<std::string> ReadStandardInput(size_t maxBytes, std::string* why);

// Replaces (or creates) the regular file at path with bytes. A link is
// followed and the file it names replaced; an existing file keeps its
// permissions, less any set-user-id or set-group-id bit. False, with the
// reason in *why, when the path is a folder, not a regular file, read-only,
// a file that ReadWhole has read in this process (the same file by any
// name: "is also an input"), or the write fails; nothing is left behind
// then and the path is as it was.
bool WriteWhole(const std::filesystem::path& path, std::string_view bytes, std::string* why);

}  // namespace tools
