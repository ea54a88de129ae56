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
    explicit Scratch(const std::string& name = "replay_test")
        : dir_(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path operator/(const std::string& name) const { return dir_ / name; }
    const fs::path& Path() const { return dir_; }

private:
    fs::path dir_;
};

struct RunResult {
    int status = -1;
    std::string err;
};

// Runs `PROGRAM ARGS` through the shell (ARGS already quoted, redirections
// allowed); standard error is caught (in a file of the scratch folder,
// removed again).
inline RunResult RunProgram(const Scratch& scratch, const std::string& program, const std::string& args) {
    const fs::path err = scratch / "stderr.txt";
    const std::string command = Quote(program) + " " + args + " 2> " + Quote(err.string());
    const int raw = std::system(command.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadFile(err);
    fs::remove(err);
    return r;
}

#ifdef REPLAY_PATH
inline RunResult RunReplay(const Scratch& scratch, const std::string& args) {
    return RunProgram(scratch, REPLAY_PATH, args);
}
#endif

}  // namespace replaytest
