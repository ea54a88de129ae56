// The Windows program: the application object on the Windows shell. It
// takes no command-line options; its name comes from its own file name.
// It ends with status 1 when the system makes no window for it.
#include <cstdio>
#include <string>

#include "platform/shells/win32/win32_shell.h"

namespace {

// The executable's full path, however long; empty if the system cannot say.
std::string ProgramPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int nCmdShow) {
    const std::string path = ProgramPath();
    Win32Shell shell;
    const int code = LayerRun(shell, path.c_str(), StartUpShow(nCmdShow));
    // Without its window the game ran unseen and ended at once: that is a
    // failure, said where a starter that keeps the program's output sees it.
    if (!shell.WindowRefusal().empty()) {
        std::fprintf(stderr, "lumarow: cannot create its window: %s\n", shell.WindowRefusal().c_str());
        return 1;
    }
    return code;
}
