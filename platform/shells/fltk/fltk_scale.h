// The desktop's dpi setting under X: the Xft.dpi resource that GNOME, KDE
// and Xfce write into the X resource database (kept apart so that the X
// headers' macros stay out of the rest of the shell).
#pragma once

// Xft.dpi of the open display's resource database as it was when the
// display was opened; 0 when it is not set or no positive number.
double DesktopDpi();
