// The desktop program: the application object on the FLTK shell. It takes
// no command-line options.
#include <FL/Fl_Window.H>

#include <cstdio>
#include <string>

#include "platform/fltk/fltk_display.h"
#include "platform/fltk/fltk_shell.h"
#include "platform/winapp.h"

int main(int /*argc*/, char** argv) {
    // First, so that its font set-up runs while the display opens.
    FltkShell shell;
    std::string why;
    if (!OpenFltkDisplay(&why)) {
        std::fprintf(stderr, "lumarow: %s\n", why.c_str());
        return 1;
    }
    // Window managers group and label the windows by the program's name.
    Fl_Window::default_xclass(AppNameFromPath(argv[0]).c_str());
    return AfxWinMain(shell, argv[0], SW_SHOWNORMAL);
}
