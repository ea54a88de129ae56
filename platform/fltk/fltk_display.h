// Opening the X display that FLTK then uses (kept apart so that the X
// headers' macros stay out of the rest of the shell).
#pragma once

// Connects to the display named by DISPLAY and hands it to FLTK; false
// when there is no display to connect to.
bool OpenFltkDisplay();

// Sends what the program has asked of the display so far, without waiting
// for an answer: a window just shown appears at once, not with the first
// frame drawn into it.
void FlushFltkDisplay();
