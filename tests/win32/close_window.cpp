// Asks the window named Lumarow to close as another program can: a
// WM_CLOSE sent from this program's thread, which the game's thread
// handles inside its wait for input rather than as a message it takes
// from its queue. For the Wine tests; one line and status 1 on failure.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "close_window: %s\n", what);
    std::exit(1);
}

}  // namespace

int main(int argc, char**) {
    if (argc != 1) Fail("usage: close_window (no arguments)");
    HWND window = FindWindowA(nullptr, "Lumarow");
    if (window == nullptr) Fail("no window named Lumarow");
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) == 0)
        Fail("the window did not take WM_CLOSE in 5 s");
    return 0;
}
