// The desktop program: the application object on the FLTK shell. It takes
// no command-line options.
#include <cstdio>

#include "platform/fltk/fltk_display.h"
#include "platform/fltk/fltk_shell.h"

int main(int /*argc*/, char** argv) {
    // First, so that its font set-up runs while the display opens.
    FltkShell shell;
    if (!OpenFltkDisplay()) {
        std::fputs("lumarow: cannot open the X display (is DISPLAY set?)\n", stderr);
        return 1;
    }
    return LayerRun(shell, argv[0], ShellShow::Normal);
}
