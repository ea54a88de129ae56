// Screen readers on Windows (Microsoft Active Accessibility): a frame's
// client area answers WM_GETOBJECT with an IAccessible of its own whose
// children are the layer's description of the window (win32_msaa_object.h).
// The runtime is loaded on the first question (win32_msaa_runtime.h), so a
// program no screen reader asks about starts and runs exactly as before.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

struct MsaaFrame;

// The answer to WM_GETOBJECT for the frame's client area (OBJID_CLIENT);
// for any other object (the menu bar, the frame's own parts), or without
// the runtime, what the system answers.
LRESULT AnswerGetObject(HWND hwnd, LayerWindow* window, MsaaFrame*& frame, WPARAM wParam, LPARAM lParam);
// The frame is going: objects a screen reader still holds answer E_FAIL.
void EndMsaaFrame(MsaaFrame*& frame);
