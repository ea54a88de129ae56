// A frame's menu bar as ATK sees it: the menu bar, first of the frame's
// children, its menus and their items, named without the '&' that marks
// their mnemonics, which they give as key bindings. An item's action runs
// its command, as choosing it does.
#pragma once

#include <atk/atk.h>

#include "platform/shell.h"

struct FrameAccess;

AtkObject* NewMenuBar(FrameAccess* frame, const ShellMenu& menu);
// The menu bar and its objects go (the frame goes).
void DropMenuBar(AtkObject* menuBar);
