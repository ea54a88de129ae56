// Running the built replay program from a test, in a scratch folder of
// the test's own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace replaytest {

namespace fs = std::filesystem;

inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder unique to the process, removed with its contents at the end.
class Scratch {
public:
    Scratch() : dir_(fs::temp_directory_path() / ("replay_test_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

struct RunResult {
    int status = -1;
    std::string err;
};

// Runs `replay ARGS` through the shell (ARGS already quoted, redirections
// allowed); standard error is caught.
inline RunResult RunReplay(const Scratch& scratch, const std::string& args) {
    const fs::path err = scratch / "stderr.txt";
    const std::string command = Quote(REPLAY_PATH) + " " + args + " 2> " + Quote(err.string());
    const int raw = std::system(command.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadFile(err);
    return r;
}

}  // namespace replaytest
