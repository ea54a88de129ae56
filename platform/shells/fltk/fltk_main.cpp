// The desktop program: the application object on the FLTK shell. It takes
// no command-line options.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/shells/fltk/fltk_display.h"
#include "platform/shells/fltk/fltk_shell.h"

namespace {

// Started with a standard stream closed (`2>&-`), the program would give
// that descriptor to the X connection, and the first warning of a library
// would go into the protocol stream and wedge it. Each closed one is opened
// onto the null device before anything else opens a descriptor.
void OpenStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: the closed one, as those below it are open.
        if (::open("/dev/null", O_RDWR) != fd) std::_Exit(1);
    }
}

}  // namespace

int main(int /*argc*/, char** argv) {
    OpenStandardStreams();
    FltkShell shell;
    std::string why;
    if (!OpenFltkDisplay(&why)) {
        std::fprintf(stderr, "lumarow: %s\n", why.c_str());
        return 1;
    }
    return LayerRun(shell, argv[0], ShellShow::Normal);
}
