// A tiny writer of Windows bitmap files: 24 bits a pixel, uncompressed,
// rows from the bottom up.
#pragma once

#include <vector>

#include "platform/raster/surface.h"

std::vector<unsigned char> EncodeBmp24(const Surface& pixels);
