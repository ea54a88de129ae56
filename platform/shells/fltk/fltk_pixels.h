// Client pixels onto the window being drawn, at the shell's scale: at 1x
// straight from the layer's memory when the display takes that format as
// it is, enlarged to k x k blocks a band at a time above that, and else
// converted by FLTK a band of rows at a time.
#pragma once

#include "platform/shell.h"

// Copies the part `part` of `pixels`, each pixel a scale x scale block, to
// (x, y) of the window FLTK is drawing now (inside a widget's draw()).
// `part` lies within the pixels; scale >= 1.
void DrawClientPixels(const ShellPixels& pixels, const ShellRect& part, int scale, int x, int y);
