// Decoders for the two picture formats built into the program: Windows
// bitmap files (uncompressed, 24 or 32 bits a pixel) and icon files (one
// or more images, 4, 8, 24 or 32 bits, with the transparency mask). They
// check every size and offset against the data and never read past it.
#pragma once

#include <span>
#include <string>

#include "platform/resources.h"

BitmapResult DecodeBmp(std::span<const unsigned char> file);
// The first image of the file whose size is width x height, else the first.
IconResult DecodeIco(std::span<const unsigned char> file, int width = 32, int height = 32);
