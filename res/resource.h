// Command identifiers of the menu, shared by the resource script and the code.
#pragma once

#define IDM_EXIT 100
#define IDM_START 101
#define IDM_HELP 102
#define IDM_ABOUT 103
