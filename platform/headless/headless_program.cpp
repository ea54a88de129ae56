// The headless program runner.
#include "platform/headless/headless_program.h"

#include "platform/winapp.h"

HeadlessProgram::HeadlessProgram(CSize screen, const char* programPath, int nCmdShow)
    : shell_(screen) {
    if (!AfxWinInit(shell_, programPath, nCmdShow)) return;
    started_ = AfxGetApp()->InitInstance() != FALSE;
}

HeadlessProgram::~HeadlessProgram() {
    if (CWnd* wnd = MainWindow()) wnd->DestroyWindow();
    int code = 0;
    PumpReadyMessages(&code);  // drops the quit message the closing posts
    SetCurrentShell(nullptr);
}

CWnd* HeadlessProgram::MainWindow() const {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

const Surface& HeadlessProgram::Client() const {
    static const Surface none;
    CWnd* wnd = MainWindow();
    return wnd ? wnd->ClientSurface().Pixels() : none;
}

bool HeadlessProgram::Pump() {
    if (quit_) return false;
    int code = 0;
    if (!PumpReadyMessages(&code)) {
        quit_ = true;
        exitCode_ = code;
    }
    return !quit_;
}

void HeadlessProgram::LeftClick(int x, int y) {
    if (CWnd* wnd = MainWindow()) HeadlessShell::LeftClick(wnd, x, y);
    Pump();
}

void HeadlessProgram::RightClick(int x, int y) {
    if (CWnd* wnd = MainWindow()) HeadlessShell::RightClick(wnd, x, y);
    Pump();
}

void HeadlessProgram::Command(UINT id) {
    if (CWnd* wnd = MainWindow()) HeadlessShell::Command(wnd, id);
    Pump();
}

void HeadlessProgram::Close() {
    if (CWnd* wnd = MainWindow()) HeadlessShell::Close(wnd);
    Pump();
}

void HeadlessProgram::Expose(const CRect& rect) {
    if (CWnd* wnd = MainWindow()) HeadlessShell::Expose(wnd, rect);
    Pump();
}
