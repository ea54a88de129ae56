// The layout constants.
#include "view/layout.h"

// Fixed client-area coordinates in pixels; a CRect excludes its right and bottom edges, so x = 406
// falls in Size4Area, not Size3Area.
const CRect PanelArea(360, 36, 500, 120);
const CRect RandomJoeArea(360, 36, 500, 58);
const CRect WinLoseBobArea(360, 58, 500, 80);
const CRect Size3Area(360, 80, 406, 120);
const CRect Size4Area(406, 80, 450, 120);
const CRect Size5Area(450, 80, 500, 120);
const CRect RandomJoeButton(365, 40, 380, 55);
const CRect WinLoseBobButton(365, 60, 380, 75);
const CRect Size3Button(378, 102, 393, 117);
const CRect Size4Button(420, 102, 435, 117);
const CRect Size5Button(463, 102, 478, 117);

const Spot BackgroundSpot{0, 0, 560, 420};
// Spots hold sizes, not edges: this one ends before x = 23 + 306 = 329.
const Spot BoardPictureSpot{23, 33, 306, 306};
const Spot PlayerMarkerSpot{340, 217, 85, 25};
const Spot ComputerMarkerSpot{431, 217, 85, 25};
const Spot DrawMarkerSpot{387, 245, 85, 25};
