// Whole-file reading and all-or-nothing writing for the tools' Windows
// builds, with the standard library alone: the same checks and messages as
// the POSIX version where Windows has the same notions.
#include <process.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "tools/common/file_io.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

std::string TooLong(size_t maxBytes) {
    std::string s = "is longer than the ";
    return s.append(std::to_string(maxBytes)).append(" bytes allowed");
}

// Why a path cannot be read or replaced as a file; empty when it can.
std::string NotRegular(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "is a directory";
    if (!fs::is_regular_file(path, ec)) return "is not a regular file";
    return "";
}

// The files this process has read: a write never replaces one of them.
std::vector<fs::path>& FilesRead() {
    static std::vector<fs::path> files;
    return files;
}

bool WasRead(const fs::path& path) {
    for (const fs::path& input : FilesRead()) {
        std::error_code ec;
        if (fs::equivalent(path, input, ec)) return true;
    }
    return false;
}

bool ReadStream(std::istream& in, size_t maxBytes, std::string* out, std::string* why) {
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (out->size() + static_cast<size_t>(in.gcount()) > maxBytes) {
            *why = TooLong(maxBytes);
            return false;
        }
        out->append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) *why = "cannot be read";
    return !in.bad();
}

}  // namespace

std::optional<std::string> ReadWhole(const fs::path& path, size_t maxBytes, std::string* why) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        *why = "No such file or directory";
        return std::nullopt;
    }
    if (*why = NotRegular(path); !why->empty()) return std::nullopt;
    if (fs::file_size(path, ec) > maxBytes) {
        *why = TooLong(maxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot be opened";
        return std::nullopt;
    }
    std::string text;
    if (!ReadStream(in, maxBytes, &text, why)) return std::nullopt;
    FilesRead().push_back(fs::absolute(path, ec));
    return text;
}

std::optional<std::string> ReadStandardInput(size_t maxBytes, std::string* why) {
    std::string text;
    std::freopen(nullptr, "rb", stdin);
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (text.size() + n > maxBytes) {
            *why = TooLong(maxBytes);
            return std::nullopt;
        }
        text.append(buffer, n);
    }
    if (std::ferror(stdin)) {
        *why = "cannot be read";
        return std::nullopt;
    }
    return text;
}

bool WriteWhole(const fs::path& path, std::string_view bytes, std::string* why) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (*why = NotRegular(path); !why->empty()) return false;
        if (WasRead(path)) {
            *why = "is also an input";
            return false;
        }
        const fs::perms p = fs::status(path, ec).permissions();
        if ((p & fs::perms::owner_write) == fs::perms::none) {
            *why = "is read-only";
            return false;
        }
    }
    // A new file of our own beside the target; nothing of the user's is touched.
    std::string name = ".";
    name.append(path.filename().string()).append(".").append(std::to_string(_getpid())).append(".tmp");
    const fs::path temp = path.parent_path() / PathFromUtf8(name);
    if (fs::exists(temp, ec)) {
        *why = "cannot make a temporary file beside it";
        return false;
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            *why = "cannot be written";
            fs::remove(temp, ec);
            return false;
        }
    }
    // Replaces an existing file, which a plain rename does not on Windows.
    fs::rename(temp, path, ec);
    if (ec) {
        *why = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tools
