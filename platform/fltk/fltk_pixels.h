// Client pixels onto the window being drawn: straight from the layer's
// memory when the display takes that format as it is, else converted by
// FLTK a band of rows at a time.
#pragma once

#include "platform/shell.h"

// Copies the part `part` of `pixels` to (x, y) of the window FLTK is
// drawing now (inside a widget's draw()). `part` lies within the pixels.
void DrawClientPixels(const ShellPixels& pixels, const ShellRect& part, int x, int y);
