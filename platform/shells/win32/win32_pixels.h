// Client pixels onto a window's client area at the shell's scale: at 1x
// straight from the layer's memory, above that enlarged to k x k blocks
// (nearest neighbour, by our own copying, so that every block is exact)
// a band of rows at a time.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/shell.h"

// Copies `part` of `pixels` (in their own pixels, clipped to them), each
// pixel a scale x scale block, to its place on `dc`, which draws on the
// client area.
void DrawClientPixels(HDC dc, const ShellPixels& pixels, const ShellRect& part, int scale);
