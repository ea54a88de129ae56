// A menu bar turned into FLTK menu items: one drop-down per popup,
// labels with their '&' mnemonics, separators as dividers, every item
// enabled and calling back with its command id.
#pragma once

#include <FL/Fl_Menu_Item.H>

#include <vector>

#include "platform/shell.h"

// The item array for a menu bar, terminated as FLTK expects. The labels
// point into the menu, which must outlive the items. Each command item
// calls callback with its command id as user data.
std::vector<Fl_Menu_Item> BuildMenuItems(const ShellMenu& menu, Fl_Callback* callback);

// The command id a menu item callback received as user data.
unsigned CommandIdFromUserData(void* userData);
