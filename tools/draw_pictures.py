#!/usr/bin/python3
"""Draws Lumarow's picture set and writes it into a directory.

    /usr/bin/python3 tools/draw_pictures.py OUTDIR

Writes the thirteen bitmaps (24-bit BMP), lumarow.ico, the desktop's
icons (icons/lumarow-SIZE.png, one a size) and picture_texts.h, where the
background's fixed texts stand, for the program to name them to screen
readers. Every picture is
drawn from scratch and the output is byte-for-byte the same on every run.
The pictures are checked before anything is written; a failed check writes
nothing. Needs Pillow and the DejaVu fonts.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictures import colours as C                                   # noqa: E402
from pictures.background import draw_background                     # noqa: E402
from pictures.beads import draw_bead                                # noqa: E402
from pictures.bmp import encode_bmp                                 # noqa: E402
from pictures.boards import draw_board                              # noqa: E402
from pictures.checks import check_all                               # noqa: E402
from pictures.icon import ICO_SIZES, PNG_SIZES, draw_icon, encode_icon, encode_png  # noqa: E402
from pictures.markers import draw_draw, draw_winner, draw_winner_erase  # noqa: E402
from pictures.pieces import piece_mask, piece_sprite, piece_tile    # noqa: E402

ICON_NAME = "lumarow.ico"
TEXTS_NAME = "picture_texts.h"
PNG_ICON_NAME = "icons/lumarow-{}.png"


def draw_all():
    """Every bitmap, by file name, and the background's fixed texts."""
    button = draw_bead(C.BEAD_BEIGE)
    background, texts = draw_background(button, piece_tile(C.PLAYER_BLUE),
                                        piece_tile(C.COMPUTER_RED))
    pictures = {
        "background.bmp": background,
        "button1.bmp": button,
        "button1h.bmp": draw_bead(C.BEAD_GREEN),
        "bluesprite.bmp": piece_sprite(C.PLAYER_BLUE),
        "bluemask.bmp": piece_mask(),
        "redsprite.bmp": piece_sprite(C.COMPUTER_RED),
        "redmask.bmp": piece_mask(),
        "winner.bmp": draw_winner(),
        "draw.bmp": draw_draw(),
        "winnererase.bmp": draw_winner_erase(),
    }
    for n in (3, 4, 5):
        pictures[f"board{n}x{n}.bmp"] = draw_board(n)
    return pictures, texts


def texts_header(texts):
    """The background's texts as a C++ header."""
    lines = [
        "// The background picture's fixed texts in reading order, each with the",
        "// box its ink covers (left, top, right, bottom; right and bottom",
        "// outside). Written by tools/draw_pictures.py with the pictures: do not",
        "// edit.",
        "#pragma once",
        "",
        "struct PictureText {",
        "    const char* text;",
        "    int left, top, right, bottom;",
        "};",
        "",
        "inline constexpr PictureText kBackgroundTexts[] = {",
    ]
    for text, (left, top, right, bottom) in texts:
        lines.append(f'    {{"{text}", {left}, {top}, {right}, {bottom}}},')
    lines.append("};")
    return ("\n".join(lines) + "\n").encode("ascii")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) != 2:
        print("usage: draw_pictures.py OUTDIR", file=sys.stderr)
        return 2
    outdir = argv[1]
    if not os.path.isdir(outdir):
        print(f"draw_pictures.py: no such directory: {outdir}", file=sys.stderr)
        return 1
    pictures, texts = draw_all()
    check_all(pictures)
    files = {name: encode_bmp(image) for name, image in pictures.items()}
    files[TEXTS_NAME] = texts_header(texts)
    files[ICON_NAME] = encode_icon([draw_icon(size) for size in ICO_SIZES])
    for size in PNG_SIZES:
        files[PNG_ICON_NAME.format(size)] = encode_png(draw_icon(size))
    os.makedirs(os.path.join(outdir, os.path.dirname(PNG_ICON_NAME)), exist_ok=True)
    for name, data in sorted(files.items()):
        write(os.path.join(outdir, name), data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
