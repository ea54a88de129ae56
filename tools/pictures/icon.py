"""The window icon: a 3-in-a-row grid, 32 x 32 in 16 colours, and its encoder.

The grid is black bars on a transparent ground with red crosses down the
diagonal. The file holds one image: ICONDIR, ICONDIRENTRY, then a
BITMAPINFOHEADER of double height, the 16-colour palette, the 4-bit colour
rows and the 1-bit transparency rows (1 = transparent), both bottom-up.
"""

import struct

from .bmp import info_header, row_stride

SIZE = 32
BAR = 3
CELL = 8
MARGIN = 1                       # transparent rim round the grid
TRANSPARENT = None

# The standard 16-colour palette: index -> RGB.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
GRID_BLACK = PALETTE.index((0, 0, 0))
CROSS_RED = PALETTE.index((255, 0, 0))


def cell_start(i):
    """First pixel of the i-th cell along either axis."""
    return MARGIN + i * (CELL + BAR)


def bar_spans():
    return [(cell_start(i) + CELL, cell_start(i) + CELL + BAR - 1) for i in (0, 1)]


def on_bar(x, y):
    inside = MARGIN <= x < SIZE - MARGIN and MARGIN <= y < SIZE - MARGIN
    return inside and any(a <= v <= b for a, b in bar_spans() for v in (x, y))


def on_cross(u, v):
    """Whether cell-local pixel (u, v) belongs to the cross: the cell's two diagonals,
    kept one pixel clear of the bars."""
    inner = 1 <= u <= CELL - 2 and 1 <= v <= CELL - 2
    return inner and (u == v or u + v == CELL - 1)


def draw_icon():
    """Rows of palette indices, top row first; TRANSPARENT where the ground shows."""
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if on_bar(x, y):
                pixels[y][x] = GRID_BLACK
    for c in (0, 1, 2):
        for v in range(CELL):
            for u in range(CELL):
                if on_cross(u, v):
                    pixels[cell_start(c) + v][cell_start(c) + u] = CROSS_RED
    return pixels


def colour_rows(pixels):
    out = b""
    for row in reversed(pixels):
        indices = [GRID_BLACK if p is TRANSPARENT else p for p in row]
        out += bytes((a << 4) | b for a, b in zip(indices[0::2], indices[1::2]))
    return out


def mask_rows(pixels):
    out = b""
    for row in reversed(pixels):
        bits = [1 if p is TRANSPARENT else 0 for p in row]
        line = bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, SIZE, 8))
        out += line.ljust(row_stride(SIZE, 1), b"\0")
    return out


def encode_icon(pixels):
    xor, and_mask = colour_rows(pixels), mask_rows(pixels)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    image = info_header(SIZE, 2 * SIZE, 4, len(xor) + len(and_mask)) + palette + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, len(PALETTE), 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image
