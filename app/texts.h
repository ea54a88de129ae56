// The texts of the Help and About boxes.
#pragma once

// ShowText copies this into a 256-byte buffer, so at most 255 characters reach the message box. At
// about 250 it nearly fills that, and a longer text would silently lose its end.
inline constexpr const char* HELP_TEXT =
    "                  Instructions      \n"
    " \n"
    "2 Computer AI modes are available. \n"
    " \n"
    "Random Joe: \n"
    "  Makes legal but random moves. \n"
    " \n"
    "Win/Lose Bob: \n"
    "  If He has a wining move, He takes it. \n"
    "  If He will lose, He blocks. \n"
    "  Otherwise, He make a random move.\n"
    " \n";

inline constexpr const char* ABOUT_TEXT =
    "            Lumarow      \n"
    " --------------------------------------\n"
    " \n"
    " Another Brevanth Production \n"
    " February 2002 \n"
    " \n"
    " Made with C++20, CMake and GoogleTest \n"
    " \n";

// Captions go to MessageBox directly, so the buffer's limit doesn't apply.
inline constexpr const char* HELP_CAPTION = "Help";
inline constexpr const char* ABOUT_CAPTION = "About";
