// What the Windows shell keeps of each frame window, and the window
// procedure that hands the window's messages to the layer. Inside the
// Win32 shell only.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

struct MsaaFrame;

// What the shell keeps of a frame window, on the window itself
// (GWLP_USERDATA) once the layer may hear of it.
struct FrameState {
    LayerWindow* window = nullptr;
    // Every client pixel of the layer is a scale x scale block on screen.
    int scale = 1;
    // The outer size the layer gave the window: what must fit the work
    // area at the scale.
    ShellSize unscaled;
    // The client area as the layer knows it, in its pixels.
    ShellSize client;
    // A WM_SIZE that is not a minimise then means a restore.
    bool minimized = false;
    // What screen readers were given of the window; null until one asks.
    MsaaFrame* msaa = nullptr;
};

// The frame's state; null before the layer may hear of the window.
FrameState* FrameOf(HWND hwnd);

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
