// The native frame windows of the Windows shell: their window class, their
// creation from the layer's description at the scale their monitor's dpi
// asks for, and the window procedure that turns the system's messages into
// calls into the layer, in the layer's pixels.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

// Makes the hidden native window of a layer window; null when the system
// refuses. Its messages reach the layer only once this has returned.
HWND CreateFrame(LayerWindow* window, const ShellWindowDesc& desc);
// Destroys it without telling the layer anything more.
void DestroyFrame(HWND hwnd);
// Its client area in the layer's pixels.
ShellSize FrameClientSize(HWND hwnd);
// Tells screen readers what changed in the window's description.
void AnnounceFrameAccessChange(HWND hwnd, const ShellAccessChange& change);
// Copies the layer's client pixels inside `changed` (in its pixels) to the
// screen.
void PresentFrame(HWND hwnd, const ShellRect& changed);
