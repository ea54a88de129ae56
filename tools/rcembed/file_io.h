// Whole-file reading and all-or-nothing writing for rcembed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rcembed {

// The file's bytes, or nullopt with the reason in *why.
std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& path,
                                                    std::string* why);
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why);

// Writes text to a temporary file beside path, then renames it over path,
// so that path is either the complete new text or untouched. False, with
// the reason in *why, on failure (the temporary file is removed).
bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string* why);

}  // namespace rcembed
