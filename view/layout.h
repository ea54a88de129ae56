// Where everything stands in the client area: the options panel's areas
// and radio-button spots, and the fixed places of the pictures.
#pragma once

#include "platform/raster/types.h"

// A picture's place: its top-left corner and its size.
struct Spot {
    int x;
    int y;
    int width;
    int height;
};

// The options panel: the whole panel, the five option areas that tile it,
// and the five radio-button spots (15 x 15).
extern const CRect PanelArea;
extern const CRect RandomJoeArea;
extern const CRect WinLoseBobArea;
extern const CRect Size3Area;
extern const CRect Size4Area;
extern const CRect Size5Area;
extern const CRect RandomJoeButton;
extern const CRect WinLoseBobButton;
extern const CRect Size3Button;
extern const CRect Size4Button;
extern const CRect Size5Button;

extern const Spot BackgroundSpot;
extern const Spot BoardPictureSpot;
extern const Spot PlayerMarkerSpot;
extern const Spot ComputerMarkerSpot;
extern const Spot DrawMarkerSpot;

// A piece is drawn at its cell's top-left corner at this size.
constexpr int PIECE_SIZE = 60;
