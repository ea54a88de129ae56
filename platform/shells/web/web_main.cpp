// The web program: the application object on the web shell. main() starts
// it (in a few tasks: see WebShell::YieldWhileStarting) and returns with
// the runtime kept alive; the page then delivers each
// input through the web_* calls below, each followed by the layer's pump.
#include <emscripten/emscripten.h>

#include "platform/shells/web/web_shell.h"

// Tells the page that the program has quit and its window is gone.
extern "C" void lumarow_ended(int exitCode);

namespace {

WebShell g_shell;
bool g_running = false;

// Handles what the input queued and shows what it drew; ends the program
// when it has quit.
int Pump() {
    if (!g_running) return 0;
    if (LayerPumpReady()) {
        g_shell.Flush();
        return 1;
    }
    g_running = false;
    lumarow_ended(LayerFinish());
    return 0;
}

}  // namespace

// Each returns 1 while the program runs, 0 once it has ended. button: 0
// left, 2 right (the DOM's numbering).
extern "C" {

EMSCRIPTEN_KEEPALIVE int web_mouse(int down, int button, int x, int y) {
    LayerWindow* window = g_shell.Window();
    if (g_running && window != nullptr && (button == 0 || button == 2)) {
        const ShellButton b = button == 0 ? ShellButton::Left : ShellButton::Right;
        if (down != 0)
            LayerMouseDown(window, b, x, y);
        else
            LayerMouseUp(window, b, x, y);
    }
    return Pump();
}

EMSCRIPTEN_KEEPALIVE int web_menu(unsigned command) {
    if (g_running && g_shell.Window() != nullptr) LayerMenuCommand(g_shell.Window(), command);
    return Pump();
}

// The page's layer for assistive technology: the description, read first
// after the first frame, and a press of one of its nodes (what a screen
// reader's click on the node's element does).
EMSCRIPTEN_KEEPALIVE int web_access_read() {
    if (g_running) g_shell.SendAccessTree();
    return g_running ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int web_access_press(unsigned index) {
    if (g_running && g_shell.Window() != nullptr) LayerAccessPress(g_shell.Window(), index);
    return Pump();
}

}  // extern "C"

int main() {
    g_running = LayerStart(g_shell, "lumarow", ShellShow::Normal);
    if (!g_running) {
        lumarow_ended(LayerFinish());
        return 0;
    }
    Pump();
    g_shell.Started();
    return 0;
}
