// Reads a resource script: the subset of the Windows .rc language that
// names icon and bitmap files and describes menus of drop-down popups.
#pragma once

#include <filesystem>
#include <string>

#include "tools/rcembed/rc_script.h"

namespace rcembed {

// Parses script text. #include files and resource files are found relative
// to baseDir; errors name displayName (or the header) and the line.
// Throws RcError. Resource files are only named here, not read.
Script ParseScript(const std::string& text, const std::string& displayName,
                   const std::filesystem::path& baseDir);

// Reads and parses the script at path.
Script LoadScript(const std::filesystem::path& path);

}  // namespace rcembed
