// The headless program runner: the shell's own start, pump and finish.
#include "platform/headless/headless_program.h"

#include "platform/winapp.h"
#include "platform/window_registry.h"

// Runs the application without a display: construction starts the layer, each injected input is
// followed by one pump, and destruction finishes the layer. Once a pump finds that the program has
// ended, quit_ stays set and later pumps do nothing.
HeadlessProgram::HeadlessProgram(CSize screen, const char* programPath, ShellShow show)
    : shell_(ShellSize{screen.cx, screen.cy}) {
    started_ = LayerStart(shell_, programPath, show);
}

HeadlessProgram::~HeadlessProgram() { LayerFinish(); }

CWnd* HeadlessProgram::MainWindow() const {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LayerWindow* HeadlessProgram::MainLayerWindow() const {
    CWnd* wnd = MainWindow();
    return wnd ? ToLayerWindow(wnd) : nullptr;
}

const Surface& HeadlessProgram::Client() const {
    // The function returns a reference, so the empty surface used when there is no main window has
    // to outlive the call.
    static const Surface none;
    CWnd* wnd = MainWindow();
    return wnd ? wnd->ClientSurface().Pixels() : none;
}

bool HeadlessProgram::Pump() {
    if (quit_) return false;
    if (!LayerPumpReady()) {
        quit_ = true;
        // Reached at most once through Pump, as quit_ blocks later calls, so the exit code is not
        // overwritten.
        exitCode_ = LayerFinish();
    }
    return !quit_;
}

void HeadlessProgram::LeftClick(int x, int y) {
    HeadlessShell::LeftClick(MainLayerWindow(), x, y);
    Pump();
}

void HeadlessProgram::RightClick(int x, int y) {
    HeadlessShell::RightClick(MainLayerWindow(), x, y);
    Pump();
}

void HeadlessProgram::Command(UINT id) {
    HeadlessShell::Command(MainLayerWindow(), id);
    Pump();
}

void HeadlessProgram::Close() {
    HeadlessShell::Close(MainLayerWindow());
    Pump();
}

void HeadlessProgram::Expose(const CRect& rect) {
    HeadlessShell::Expose(MainLayerWindow(), ShellRect{rect.left, rect.top, rect.right, rect.bottom});
    Pump();
}
