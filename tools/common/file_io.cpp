// Whole-file reading and all-or-nothing writing shared by the tools.
#include "tools/common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace tools {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// The files this process has read, by device and inode: a write never
// replaces one of them, by whatever name it reaches it.
std::vector<std::pair<dev_t, ino_t>>& FilesRead() {
    static std::vector<std::pair<dev_t, ino_t>> files;
    return files;
}

bool WasRead(const struct stat& st) {
    for (const auto& [dev, ino] : FilesRead())
        if (dev == st.st_dev && ino == st.st_ino) return true;
    return false;
}

// Why a file of this kind cannot be read or replaced; empty when it can.
std::string NotRegular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return "";
}

// (Built by appending: GCC 12 warns falsely about chains of operator+.)
std::string TooLong(size_t maxBytes) {
    std::string s = "is longer than the ";
    return s.append(std::to_string(maxBytes)).append(" bytes allowed");
}

// Reads fd to its end; false with *why set on an error or past maxBytes.
bool ReadToEnd(int fd, size_t maxBytes, std::string* out, std::string* why) {
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            *why = Reason(errno);
            return false;
        }
        if (out->size() + static_cast<size_t>(n) > maxBytes) {
            *why = TooLong(maxBytes);
            return false;
        }
        out->append(buffer, static_cast<size_t>(n));
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The file that a write to path replaces: the one a link names, followed
// link by link so that a link to a file not made yet leads to that file
// rather than being replaced itself. Each link's text is taken from its
// own folder, and the folders on the way are left to the system to
// resolve. False, with *why set, past as many links as the system follows.
bool WriteTarget(const std::filesystem::path& path, std::filesystem::path* target, std::string* why) {
    constexpr int kMaxLinks = 40;  // Linux's own limit
    *target = path;
    for (int links = 0;; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(*target, ec))) return true;
        if (links == kMaxLinks) {
            *why = Reason(ELOOP);
            return false;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(*target, ec);
        if (ec) {
            *why = Reason(ec.value());
            return false;
        }
        *target = target->parent_path() / next;
    }
}

// Checks an existing target; *mode gets its permissions. Empty when the
// target may be replaced (or does not exist yet).
std::string CheckTarget(const std::filesystem::path& target, mode_t* mode) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT ? "" : Reason(errno);
    if (std::string bad = NotRegular(st); !bad.empty()) return bad;
    if (WasRead(st)) return "is also an input";
    // Also for root, whom access() lets write anything.
    if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) return "is read-only";
    // The new content is not the program that the set-id bits were given to.
    *mode = st.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID};
    return "";
}

}  // namespace

std::optional<std::string> ReadWhole(const std::filesystem::path& path, size_t maxBytes,
                                     std::string* why) {
    // Not blocking, so that a FIFO without a writer is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = Reason(errno);
        return std::nullopt;
    }
    std::string text;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) *why = Reason(errno);
    else if (*why = NotRegular(st); !why->empty()) ok = false;
    else if (static_cast<uint64_t>(st.st_size) > maxBytes) ok = false, *why = TooLong(maxBytes);
    else ok = ReadToEnd(fd, maxBytes, &text, why);
    ::close(fd);
    if (ok) FilesRead().emplace_back(st.st_dev, st.st_ino);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<std::string> ReadStandardInput(size_t maxBytes, std::string* why) {
    std::string text;
    if (!ReadToEnd(STDIN_FILENO, maxBytes, &text, why)) return std::nullopt;
    // A file given as standard input (`< file`) is an input as well.
    struct stat st;
    if (::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode)) FilesRead().emplace_back(st.st_dev, st.st_ino);
    return text;
}

bool WriteWhole(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
    std::filesystem::path target;
    if (!WriteTarget(path, &target, why)) return false;
    mode_t mode = 0;
    if (*why = CheckTarget(target, &mode); !why->empty()) return false;
    // The temporary file's name, beside the output: ".NAME.PID.tmp", with
    // NAME cut short so that a name as long as the system allows (255
    // bytes) still leaves room for the rest.
    std::string suffix = ".";
    suffix.append(std::to_string(::getpid())).append(".tmp");
    std::string name = ".";
    name.append(target.filename().string().substr(0, 255 - 1 - suffix.size())).append(suffix);
    const std::filesystem::path temp = target.parent_path() / name;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        *why = Reason(errno);
        return false;
    }
    bool ok = (mode == 0 || ::fchmod(fd, mode) == 0) && WriteAll(fd, bytes);
    int error = errno;
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, error = errno;
    if (!ok) {
        *why = Reason(error);
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace tools
