// Whole-file reading and all-or-nothing writing for rcembed.
#include "tools/rcembed/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace rcembed {
namespace {

// Reads whole files into memory in chunks, and replaces a file by way of a temporary sibling.
// ReadText copies what ReadBytes returns, so it fails for the same reasons. The reason is written
// to *why only on failure.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& path,
                                                    std::string* why) {
    std::error_code ec;
    // A missing path gives false here, so fopen is left to report it.
    if (std::filesystem::is_directory(path, ec)) {
        *why = "is a directory";
        return std::nullopt;
    }
    File f(std::fopen(path.string().c_str(), "rb"));
    if (!f) {
        *why = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(f.get())) {
        *why = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* why) {
    auto bytes = ReadBytes(path, why);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string* why) {
    std::filesystem::path temp = path;
    // The process id keeps two running processes from sharing a temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    bool ok = false;
    if (File f{std::fopen(temp.string().c_str(), "wb")}) {
        ok = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
        // fclose flushes buffered bytes, so its failure counts as a failed write. It stands before
        // ok so that it runs even after a short write, and release() keeps FileCloser from closing
        // again.
        ok = (std::fclose(f.release()) == 0) && ok;
    }
    if (!ok) *why = std::strerror(errno);
    // std::rename cannot replace a file on Windows; this one can, there too.
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (ec) {
        ok = false;
        *why = ec.message();
    }
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

}  // namespace rcembed
