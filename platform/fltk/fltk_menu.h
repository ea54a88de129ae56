// A menu resource turned into FLTK menu items: one drop-down per popup,
// labels with their '&' mnemonics, separators as dividers, every item
// enabled and calling back with its command id.
#pragma once

#include <FL/Fl_Menu_Item.H>

#include <vector>

#include "platform/resources.h"

// The item array for a menu bar, terminated as FLTK expects. The labels
// point into the resource (static data). Each command item calls
// callback with its command id as user data.
std::vector<Fl_Menu_Item> BuildMenuItems(const MenuResource& menu, Fl_Callback* callback);

// The command id a menu item callback received as user data.
UINT CommandIdFromUserData(void* userData);
