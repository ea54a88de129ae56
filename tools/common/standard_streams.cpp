// Closed standard streams reopened onto the null device.
#include "tools/common/standard_streams.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace tools {

void OpenStandardStreams() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: the closed one, as those below it are open.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened != fd) std::_Exit(1);
    }
#endif
    // A Windows program started without a console has no streams at all,
    // and writes to them go nowhere: nothing to do there.
}

}  // namespace tools
