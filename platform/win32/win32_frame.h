// The native frame windows of the Windows shell: their window class, their
// creation from the layer's description, and the window procedure that
// turns the system's messages into calls into the layer.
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
// Copies the layer's client pixels inside `rect` (client coordinates) to
// `dc`, which draws on the window's client area.
void CopyClientPixels(LayerWindow* window, HDC dc, const RECT& rect);
