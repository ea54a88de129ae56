// The application object and the layer's entry point: one global
// application whose InitInstance sets the program up, then the message
// loop until the quit message.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/handles.h"
#include "platform/window/msgmap.h"
#include "platform/raster/types.h"

class CWnd;
class Shell;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    // Runs the message loop; returns the quit message's exit code.
    virtual int Run();
    virtual int ExitInstance();

    HICON LoadIcon(LPCTSTR name);
    HCURSOR LoadStandardCursor(LPCTSTR name) const;

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;
    LPCTSTR m_pszAppName = nullptr;

    // The executable's file name without folders or extension.
    const std::string& ProgramName() const { return programName_; }
    // The exit code of the quit message that ended the loop.
    void SetExitCode(int code) { exitCode_ = code; }

private:
    std::string programName_;
    int exitCode_ = 0;
    std::vector<std::unique_ptr<IconImage>> icons_;
    friend BOOL AfxWinInit(Shell& shell, const char* programPath, int nCmdShow);
};

CWinApp* AfxGetApp();

// The program's name: the file name of its path without folders or extension.
std::string AppNameFromPath(const char* programPath);

// Binds the shell and names the application from its path when it has no
// name of its own; FALSE when the program has no application object.
BOOL AfxWinInit(Shell& shell, const char* programPath, int nCmdShow);
// The whole program: AfxWinInit, InitInstance, the message loop and
// ExitInstance; then what is left is freed and the shell unbound. Returns
// the exit code. (LayerRun, for shells.)
int AfxWinMain(Shell& shell, const char* programPath, int nCmdShow);
// The end of a program, however its loop ended: the main window, if still
// open, destroyed, the queue emptied and the shell unbound.
void AfxWinTerm();

// The message queue of the one user-interface thread.
BOOL GetMessage(struct MSG* msg);
// Takes a message without waiting; FALSE when none is ready.
BOOL PeekMessage(struct MSG* msg);
LRESULT DispatchMessage(const struct MSG* msg);
void PostQuitMessage(int exitCode);
// Handles every message that is ready, without waiting for more; returns
// FALSE once the quit message has been taken (its code in *exitCode).
BOOL PumpReadyMessages(int* exitCode = nullptr);
