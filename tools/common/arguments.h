// The command line of a tool as UTF-8 text, on every system: a Windows
// program's narrow arguments come in the ANSI code page, which cannot hold
// most names (a file 游.bmp arrives as ?.bmp), so there they are taken
// from the wide command line instead.
#pragma once

#include <string>
#include <vector>

namespace tools {

// argv[0] to argv[argc - 1], each as UTF-8 (on POSIX systems: as given).
std::vector<std::string> Arguments(int argc, char** argv);

}  // namespace tools
