// Runs the program's application object on the headless shell: start-up
// as the real entry point does it, then input from the caller, handled
// message by message. It drives the layer through the boundary alone, as
// a shell that owns its loop does.
#pragma once

#include "platform/shells/headless/headless_shell.h"

class HeadlessProgram {
public:
    // Binds a headless shell with this screen size, names the application
    // after programPath, and starts it with the show command.
    explicit HeadlessProgram(ShellSize screen = ShellSize{1024, 768},
                             const char* programPath = "lumarow",
                             ShellShow show = ShellShow::Normal);
    // Ends the program: the main window closes if it is still there.
    ~HeadlessProgram();
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    HeadlessShell& Shell() { return shell_; }
    bool Started() const { return started_; }
    // The program's main window (the first it made) as the shell names
    // it; null once it has closed.
    LayerWindow* MainLayerWindow() const;
    // Its client pixels; empty once it has closed.
    ShellPixels Client() const;

    // Input, each handled to the end before returning.
    void LeftClick(int x, int y);
    void RightClick(int x, int y);
    void Command(unsigned id);
    void Close();
    // Uncovers part of the client area, then lets the paint arrive.
    void Expose(ShellRect rect);

    // Handles every message that is ready. False once the program has quit.
    bool Pump();
    bool Quit() const { return quit_; }
    int ExitCode() const { return exitCode_; }

private:
    HeadlessShell shell_;
    bool started_ = false;
    bool quit_ = false;
    int exitCode_ = -1;
};
