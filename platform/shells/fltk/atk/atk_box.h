// A message box as ATK sees it: a dialog, a child of the application
// beside the frames, whose label reads the box's text and whose push
// button OK closes it.
#pragma once

#include <atk/atk.h>

// The open box's dialog, or null.
AtkObject* BoxObject();
void OpenBox(const char* caption, const char* text);
void CloseBox();
// Tells the box's activation and its OK's focus, as with the frames.
void TellBoxActivation();
