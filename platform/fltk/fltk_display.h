// Opening the X display that FLTK then uses (kept apart so that the X
// headers' macros stay out of the rest of the shell).
#pragma once

// Connects to the display named by DISPLAY and hands it to FLTK; false
// when there is no display to connect to.
bool OpenFltkDisplay();
