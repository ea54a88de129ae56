// The names by which the program asks for its pictures and its icon.
#pragma once

// Gives each resource one name, which CreateDrawingSurface passes to LoadBitmap for the pictures,
// so a string changed here must change in the resources too.
inline constexpr const char* PICTURE_BACKGROUND = "BACKGROUND";
inline constexpr const char* PICTURE_BOARD3 = "BOARD3x3";
inline constexpr const char* PICTURE_BOARD4 = "BOARD4x4";
inline constexpr const char* PICTURE_BOARD5 = "BOARD5x5";
inline constexpr const char* PICTURE_BUTTON = "BUTTON1";
inline constexpr const char* PICTURE_BUTTON_ON = "BUTTON1H";
// DrawSprite copies a sprite and its mask from the same origin at the same size, so each pair must
// match pixel for pixel.
inline constexpr const char* PICTURE_BLUE_SPRITE = "BLUESPRITE";
inline constexpr const char* PICTURE_BLUE_MASK = "BLUEMASK";
inline constexpr const char* PICTURE_RED_SPRITE = "REDSPRITE";
inline constexpr const char* PICTURE_RED_MASK = "REDMASK";
inline constexpr const char* PICTURE_WINNER = "WINNER";
inline constexpr const char* PICTURE_DRAW = "DRAW";
inline constexpr const char* PICTURE_WINNER_ERASE = "WINNERERASE";

inline constexpr const char* ICON_NAME = "MYICON";
inline constexpr const char* MENU_NAME = "MYMENU";
