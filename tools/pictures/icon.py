"""The program's icon: a 3-in-a-row grid in 16 colours, drawn at each size.

The grid is black bars on a transparent ground with red crosses down the
diagonal. Every size is drawn from the same proportions (those of the
32 x 32 design: a 1-pixel rim, 3-pixel bars, 8-pixel cells), never scaled
from another size. The icon file holds the Windows sizes, each as ICONDIR
entry, BITMAPINFOHEADER of double height, the 16-colour palette, the 4-bit
colour rows and the 1-bit transparency rows (1 = transparent), bottom-up;
the desktop's PNG icons hold the same pictures, transparent where the
ground shows.
"""

import io
import struct

from PIL import Image

from .bmp import info_header, row_stride

ICO_SIZES = (32, 16, 48, 256)            # the first one is MYICON's own size
PNG_SIZES = (16, 32, 48, 64, 128, 256, 192, 512)  # 192 and 512: the web manifest's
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


class Geometry:
    """Where the rim, bars and cells fall on a square of `size` pixels."""

    def __init__(self, size):
        self.size = size
        self.bar = max(1, size * 3 // 32)
        self.stroke = max(1, round(size / 32))  # cross width, and its gap to the bars
        self.cell = (size - 2 * self.stroke - 2 * self.bar) // 3
        self.margin = (size - 3 * self.cell - 2 * self.bar) // 2

    def cell_start(self, i):
        """First pixel of the i-th cell along either axis."""
        return self.margin + i * (self.cell + self.bar)

    def on_bar(self, x, y):
        last = self.margin + 3 * self.cell + 2 * self.bar
        inside = self.margin <= x < last and self.margin <= y < last
        spans = [(self.cell_start(i) + self.cell, self.cell_start(i) + self.cell + self.bar)
                 for i in (0, 1)]
        return inside and any(a <= v < b for a, b in spans for v in (x, y))

    def on_cross(self, u, v):
        """Whether cell-local pixel (u, v) lies on one of the cell's diagonals,
        clear of the bars."""
        s, c = self.stroke, self.cell
        inner = s <= u <= c - 1 - s and s <= v <= c - 1 - s
        return inner and (abs(u - v) < s or abs(u + v - (c - 1)) < s)


def draw_icon(size=32):
    """Rows of palette indices, top row first; TRANSPARENT where the ground shows."""
    g = Geometry(size)
    pixels = [[GRID_BLACK if g.on_bar(x, y) else TRANSPARENT for x in range(size)]
              for y in range(size)]
    for c in (0, 1, 2):
        for v in range(g.cell):
            for u in range(g.cell):
                if g.on_cross(u, v):
                    pixels[g.cell_start(c) + v][g.cell_start(c) + u] = CROSS_RED
    return pixels


def colour_rows(pixels):
    out = b""
    for row in reversed(pixels):
        indices = [GRID_BLACK if p is TRANSPARENT else p for p in row]
        out += bytes((a << 4) | b for a, b in zip(indices[0::2], indices[1::2]))
    return out


def mask_rows(pixels):
    size = len(pixels)
    out = b""
    for row in reversed(pixels):
        bits = [1 if p is TRANSPARENT else 0 for p in row]
        line = bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, size, 8))
        out += line.ljust(row_stride(size, 1), b"\0")
    return out


def encode_image(pixels):
    size = len(pixels)
    xor, and_mask = colour_rows(pixels), mask_rows(pixels)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    return info_header(size, 2 * size, 4, len(xor) + len(and_mask)) + palette + xor + and_mask


def encode_icon(images):
    """An icon file holding the given pictures, in their order."""
    encoded = [encode_image(p) for p in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for pixels, data in zip(images, encoded):
        side = len(pixels) % 256             # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, len(PALETTE), 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(encoded)


def encode_png(pixels):
    """The picture as a PNG of its own few colours, transparent where the
    ground shows: a palette with a transparency entry, which reads as the
    same RGBA pixels as a full-colour PNG at a half of its size (the 512 px
    icon: 1505 bytes instead of 2885)."""
    size = len(pixels)
    used = sorted({p for row in pixels for p in row if p is not TRANSPARENT})
    ground = len(used)                   # the transparent entry comes last
    index = {p: i for i, p in enumerate(used)}
    image = Image.new("P", (size, size))
    image.putpalette([c for p in used for c in PALETTE[p]] + [0, 0, 0])
    image.putdata([ground if p is TRANSPARENT else index[p] for row in pixels for p in row])
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True, transparency=bytes([255] * ground + [0]))
    return out.getvalue()
