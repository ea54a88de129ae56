// The desktop program: the application object on the FLTK shell. It takes
// no command-line options.
#include <cstdio>
#include <string>

#include "platform/fltk/fltk_display.h"
#include "platform/fltk/fltk_shell.h"

int main(int /*argc*/, char** argv) {
    FltkShell shell;
    std::string why;
    if (!OpenFltkDisplay(&why)) {
        std::fprintf(stderr, "lumarow: %s\n", why.c_str());
        return 1;
    }
    return LayerRun(shell, argv[0], ShellShow::Normal);
}
