// What the layer needs from the system underneath: the screen, native
// windows with their menus, input, presentation of the client pixels and
// modal message boxes. The headless shell and the desktop shells
// implement it; the rest of the layer talks to the current one.
#pragma once

#include "platform/types.h"
#include "platform/wnd.h"

struct MSG;

class Shell {
public:
    virtual ~Shell() = default;

    virtual CSize ScreenSize() const = 0;
    // Makes the native window for wnd, hidden; returns its client size.
    virtual CSize CreateWindow(CWnd* wnd, const WindowDesc& desc) = 0;
    virtual void ShowWindow(CWnd* wnd, int nCmdShow) = 0;
    virtual void DestroyWindow(CWnd* wnd) = 0;
    // The client pixels inside rect changed: show them.
    virtual void Present(CWnd* wnd, const CRect& rect) = 0;
    // Waits until the system has input for the queue (posted through
    // PostShellMessage) or a window needs painting; FALSE when no more
    // input can ever come.
    virtual bool WaitForInput() = 0;
    // A modal box owned by owner (may be null); returns the button pressed.
    virtual int MessageBox(CWnd* owner, const char* text, const char* caption, UINT type) = 0;
};

Shell* CurrentShell();
void SetCurrentShell(Shell* shell);

// Queues input from the system for a window.
void PostShellMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
// Shows every window's changes that have not reached the screen yet.
void PresentAllWindows();
// Whether a window still exists (input may arrive for a window just gone).
bool IsLiveWindow(const CWnd* wnd);
