// The program's own resources, built into the executable: bitmaps, the
// icon and menus, found by name with letter case ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "platform/raster/types.h"

enum class ResourceType { Bitmap, Icon, Menu };

struct ResourceData {
    ResourceType type;
    const char* name;
    const unsigned char* data;  // the file's bytes as built in
    size_t size;
};

struct MenuItemResource {
    const char* label;  // with '&' before the mnemonic; null for a separator
    UINT id;
};

struct MenuPopupResource {
    const char* label;
    const MenuItemResource* items;
    size_t itemCount;
};

struct MenuResource {
    const char* name;
    const MenuPopupResource* popups;
    size_t popupCount;
};

// The resource source: where the program's resources are found. On Linux
// the tables built into the program (builtin_resources.cpp), on Windows the
// executable's own resources (executable_resources.cpp).
//
// The raw bytes of a bitmap or icon resource (an icon as a whole .ico
// file); null when there is none.
const ResourceData* FindResourceData(ResourceType type, const char* name);
const MenuResource* FindMenuResource(const char* name);

// A bitmap resource decoded to pixels; an error message when it is
// missing or malformed.
struct BitmapResult {
    Surface pixels;
    std::string error;
    bool ok() const { return error.empty(); }
};
BitmapResult LoadBitmapResource(const char* name);

// Where the rows of a bitmap file lie and how they are stored: all that
// decoding needs once the file's headers have been checked.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // 24 or 32
    bool topDown = false;  // rows stored top row first
    std::span<const unsigned char> rows;  // every row with its padding
};

// A bitmap file's headers checked against its bytes, without decoding:
// once ok(), decoding the layout (DecodeBmpRows) cannot fail.
struct BitmapCheck {
    BitmapLayout layout;
    std::string error;
    bool ok() const { return error.empty(); }
};
// The first half of LoadBitmapResource: finds the named bitmap resource and
// checks it, with the same errors. Its rows stay in the program for the
// whole run, so the layout may be decoded at any later time.
BitmapCheck CheckBitmapResource(const char* name);
// The resource source's checks of a bitmap resource's bytes, as the source
// holds them: a whole .bmp file in the built-in tables, a packed bitmap
// (its info header and rows, no file header) among Windows resources.
BitmapCheck CheckBitmapBytes(std::span<const unsigned char> bytes);

// Lets go of the memory that reading the bitmap resources brought in, until
// they are read again: for after a picture has been read whole.
void ReleaseBitmapResources();

// An icon: colour pixels and a transparency mask (white = transparent),
// with the icon file's other sizes for desktops that show larger icons.
struct IconImage {
    Surface color;
    Surface mask;
    std::vector<IconImage> others;  // in the file's order, without this one
    std::string name;  // the resource it came from, when it came from one
};
struct IconResult {
    IconImage image;
    std::string error;
    bool ok() const { return error.empty(); }
};
// Which images of an icon file are decoded (see DecodeIco).
enum class IcoImages { All, ChosenOnly };
IconResult LoadIconResource(const char* name, IcoImages images = IcoImages::All);
