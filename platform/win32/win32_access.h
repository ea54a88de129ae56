// Screen readers on Windows (Microsoft Active Accessibility): a frame's
// client area answers WM_GETOBJECT with an IAccessible of its own whose
// children are the layer's description of the window, and the changes the
// layer reports become WinEvents. COM and the accessibility DLLs are
// loaded on the first question, so a program no screen reader asks about
// starts and runs exactly as before.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

// What the accessible objects of one frame share; made on the first
// question, held by the frame and by every object handed out.
struct FrameAccess;

// The answer to WM_GETOBJECT for the frame's client area (OBJID_CLIENT);
// for any other object, or when the system's accessibility DLLs are
// missing, what the system answers.
LRESULT AnswerGetObject(HWND hwnd, LayerWindow* window, FrameAccess*& access, WPARAM wParam,
                        LPARAM lParam);
// Tells the screen reader what the layer said changed in the frame's
// description (Shell::AccessChanged).
void AnnounceAccessChange(HWND hwnd, FrameAccess* access, bool restructured, const size_t* changed,
                          size_t count);
// The frame is going: objects a screen reader still holds answer E_FAIL.
void EndFrameAccess(FrameAccess*& access);
// The program ends: COM goes, if the first question started it.
void EndAccess();
