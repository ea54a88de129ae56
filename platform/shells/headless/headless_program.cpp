// The headless program runner: the shell's own start, pump and finish.
#include "platform/shells/headless/headless_program.h"

// Drives the application through the layer's calls on a shell without a display. The constructor
// starts the program and the destructor finishes it; in between, each input goes to the main
// window and is followed by Pump, so what is ready is handled before the call returns.
HeadlessProgram::HeadlessProgram(ShellSize screen, const char* programPath, ShellShow show)
    : shell_(screen) {
    started_ = LayerStart(shell_, programPath, show);
}

HeadlessProgram::~HeadlessProgram() { LayerFinish(); }

LayerWindow* HeadlessProgram::MainLayerWindow() const {
    return shell_.Windows().empty() ? nullptr : shell_.Windows().front();
}

ShellPixels HeadlessProgram::Client() const {
    LayerWindow* window = MainLayerWindow();
    return window ? LayerClientPixels(window) : ShellPixels{};
}

bool HeadlessProgram::Pump() {
    // Once the pump has reported the end, quit_ keeps later calls from pumping or finishing again,
    // and exitCode_ keeps what LayerFinish gave.
    if (quit_) return false;
    if (!LayerPumpReady()) {
        quit_ = true;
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

void HeadlessProgram::Command(unsigned id) {
    HeadlessShell::Command(MainLayerWindow(), id);
    Pump();
}

void HeadlessProgram::Close() {
    HeadlessShell::Close(MainLayerWindow());
    Pump();
}

void HeadlessProgram::Expose(ShellRect rect) {
    HeadlessShell::Expose(MainLayerWindow(), rect);
    Pump();
}
