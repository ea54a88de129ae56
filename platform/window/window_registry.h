// The layer's own bookkeeping of windows, the message queue and the bound
// shell (not for the program's use; shells see only platform/shell.h).
#pragma once

#include "platform/shell.h"
#include "platform/raster/types.h"

class CWnd;

void RegisterWindow(CWnd* wnd);
void UnregisterWindow(CWnd* wnd);
// Whether a window still exists (input may arrive for a window just gone).
bool IsLiveWindow(const CWnd* wnd);

// The shell the layer runs on; null before start-up and after the end.
Shell* CurrentShell();
void SetCurrentShell(Shell* shell);

// What the layer beyond the window API follows of the loop (what assistive
// technology is told): `settled` runs once the screen is up to date, before
// each wait for input and before a message box; `gone` when a window is
// unregistered. The boundary sets it as a program starts; either may be
// null.
struct WindowLoopWatch {
    void (*settled)() = nullptr;
    void (*gone)(const CWnd* wnd) = nullptr;
};
void SetWindowLoopWatch(WindowLoopWatch watch);
// Brings the screen up to date and tells the watch the loop has settled.
void SettleWindows();

// Queues a message for a window.
void PostShellMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
// Drops every queued message and a pending quit: a program that ended
// leaves nothing for the next one.
void ClearMessageQueue();
// Shows every window's changes that have not reached the screen yet.
void PresentAllWindows();

// A window as shells name it, and back; FromLayerWindow gives null for a
// window that is gone.
LayerWindow* ToLayerWindow(CWnd* wnd);
CWnd* FromLayerWindow(LayerWindow* window);
