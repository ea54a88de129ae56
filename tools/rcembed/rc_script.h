// What rcembed reads from a resource script: the named files to build in
// and the menus, plus the error it reports for anything it cannot accept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/shown_text.h"

namespace rcembed {

// A problem in one line of one input file (line 0: the file as a whole).
class RcError : public std::runtime_error {
public:
    RcError(std::string file, int line, const std::string& message)
        : std::runtime_error(Format(file, line, message)), file_(std::move(file)), line_(line) {}
    const std::string& File() const { return file_; }
    int Line() const { return line_; }

private:
    static std::string Format(const std::string& file, int line, const std::string& message) {
        std::string s = tools::ShownPath(file);
        if (line > 0) s.append(":").append(std::to_string(line));
        return s.append(": ").append(message);
    }

    std::string file_;
    int line_;
};

// The most that is read of a script or header, and of a file built in
// (a path such as /dev/zero, or a huge file named by mistake, is refused).
constexpr size_t kMaxScriptBytes = size_t{1} << 20;
constexpr size_t kMaxResourceBytes = size_t{16} << 20;

enum class FileKind { Icon, Bitmap };

// "NAME ICON file" or "NAME BITMAP file".
struct FileResource {
    FileKind kind;
    std::string name;
    std::filesystem::path path;  // resolved against the script's folder
    std::string scriptFile;      // where it was named, for errors
    int line = 0;
};

struct MenuItem {
    std::optional<std::string> label;  // empty for a separator
    uint32_t id = 0;
};

struct MenuPopup {
    std::string label;
    std::vector<MenuItem> items;
};

struct Menu {
    std::string name;
    std::vector<MenuPopup> popups;
};

struct Script {
    std::vector<FileResource> files;
    std::vector<Menu> menus;
};

}  // namespace rcembed
