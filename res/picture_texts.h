// The background picture's fixed texts in reading order, each with the
// box its ink covers (left, top, right, bottom; right and bottom
// outside). Written by tools/draw_pictures.py with the pictures: do not
// edit.
#pragma once

struct PictureText {
    const char* text;
    int left, top, right, bottom;
};

inline constexpr PictureText kBackgroundTexts[] = {
    {"Player", 354, 139, 405, 155},
    {"Computer", 434, 140, 514, 155},
    {"ShortCut: Rt Mouse Button starts new game", 341, 322, 527, 350},
};
