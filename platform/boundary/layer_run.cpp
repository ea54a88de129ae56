// The calls that run a program on a shell: the whole of it (LayerRun), or
// step by step for a shell that owns its loop (LayerStart, LayerPumpReady,
// LayerFinish). Each start has the loop tell the access description when
// it settles and when a window goes.
#include "platform/boundary/access.h"
#include "platform/shell.h"
#include "platform/window/winapp.h"
#include "platform/window/wnd.h"
#include "platform/window/window_registry.h"

namespace {

// The exit code of a program run through LayerStart, and whether its quit
// has been taken: from then on LayerPumpReady stays false (the quit message
// is gone from the queue, which would otherwise look merely empty).
int g_exitCode = 0;
bool g_ended = false;

int CommandFromShow(ShellShow show) {
    switch (show) {
        case ShellShow::Hide:
            return SW_HIDE;
        case ShellShow::Minimized:
            return SW_SHOWMINIMIZED;
        case ShellShow::Maximized:
            return SW_SHOWMAXIMIZED;
        default:
            return SW_SHOWNORMAL;
    }
}

void WatchTheLoop() { SetWindowLoopWatch(WindowLoopWatch{AnnounceAccessChanges, ForgetAccessDescription}); }

}  // namespace

int LayerRun(Shell& shell, const char* programPath, ShellShow startShow) {
    WatchTheLoop();
    return AfxWinMain(shell, programPath, CommandFromShow(startShow));
}

bool LayerStart(Shell& shell, const char* programPath, ShellShow startShow) {
    WatchTheLoop();
    g_exitCode = -1;
    g_ended = false;
    if (!AfxWinInit(shell, programPath, CommandFromShow(startShow))) return false;
    CWinApp* app = AfxGetApp();
    if (app->InitInstance()) return true;
    g_exitCode = app->ExitInstance();
    return false;
}

bool LayerPumpReady() {
    if (g_ended) return false;
    int code = 0;
    if (PumpReadyMessages(&code)) return true;
    g_ended = true;
    CWinApp* app = AfxGetApp();
    if (app != nullptr) {
        app->SetExitCode(code);
        g_exitCode = app->ExitInstance();
    }
    return false;
}

int LayerFinish() {
    AfxWinTerm();
    return g_exitCode;
}
