// The desktop program: the application object on the FLTK shell. It takes
// no command-line options.
#include <cstdio>

#include "platform/fltk/fltk_display.h"
#include "platform/fltk/fltk_shell.h"
#include "platform/winapp.h"

int main(int /*argc*/, char** argv) {
    if (!OpenFltkDisplay()) {
        std::fputs("lumarow: cannot open the X display (is DISPLAY set?)\n", stderr);
        return 1;
    }
    FltkShell shell;
    return AfxWinMain(shell, argv[0], SW_SHOWNORMAL);
}
