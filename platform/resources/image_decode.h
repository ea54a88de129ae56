// Decoders for the two picture formats built into the program: Windows
// bitmap files (uncompressed, 24 or 32 bits a pixel) and icon files (one
// or more images, 4, 8, 24 or 32 bits, with the transparency mask). They
// check every size and offset against the data and never read past it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/resources/resources.h"

BitmapResult DecodeBmp(std::span<const unsigned char> file);
// DecodeBmp in two steps: the checks of the headers against the data, and
// the decoding of a checked layout, which cannot fail. The pixels are empty
// only when memory for them cannot be had, or for a layout that does not
// come from a passing check.
BitmapCheck CheckBmp(std::span<const unsigned char> file);
// The same checks for a packed bitmap, as Windows keeps bitmap resources:
// the info header, any colour table and the rows, with no file header.
BitmapCheck CheckPackedDib(std::span<const unsigned char> dib);
Surface DecodeBmpRows(const BitmapLayout& layout);
// The pixels of a passing check, else its error; an error too when memory
// for the pixels cannot be had.
BitmapResult DecodeChecked(BitmapCheck checked);
// Pixels x .. x + n - 1 of row y (counted from the top) of a checked
// layout, as DecodeBmpRows would give them, read where the file holds them.
void ReadBmpPixels(const BitmapLayout& layout, int x, int y, int n, uint32_t* out);
// The first image of the file whose size is width x height, else the first;
// the file's other images in its `others` when all are asked for (with
// ChosenOnly they are checked as strictly, without their pixels). Memory
// that cannot be had for pixels or a mask is an error, as bad data is.
IconResult DecodeIco(std::span<const unsigned char> file, int width = 32, int height = 32,
                     IcoImages images = IcoImages::All);
