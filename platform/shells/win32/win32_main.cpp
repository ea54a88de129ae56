// The Windows program: the application object on the Windows shell. It
// takes no command-line options; its name comes from its own file name.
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
    return LayerRun(shell, path.c_str(), StartUpShow(nCmdShow));
}
