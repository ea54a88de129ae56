"""The empty boards: a grid of raised, shaded 6-pixel lines on the background colour.

A board of size n has n + 1 lines each way, 60 pixels apart, the block of
lines centred in the 306 x 306 picture. Each line is shaded across its width
from light (top/left) to dark (bottom/right).

Crossings are mitred like joinery. Each quarter of a crossing square belongs
to the bars that run on into that quarter's side: where both do (inside the
grid) the bar whose crest is nearer shows; where only one does (a T at the
rim) that one shows; where neither does (the block's corners) the bar whose
outer edge is nearer shows, as in a picture frame.
"""

from PIL import Image

from .colours import BACKGROUND
from .layout import BOARD_SIZE, CELL, GRID_LINE, first_grid_line

# Shade across a line's width, from its top/left pixel to its bottom/right one.
LINE_SHADES = [
    (242, 234, 206), (226, 214, 170), (204, 189, 134),
    (170, 154, 99), (136, 121, 72), (104, 91, 50),
]
CREST = (GRID_LINE - 1) / 2


def line_starts(n):
    first = first_grid_line(n)
    return [first + CELL * k for k in range(n + 1)]


def locate(v, starts):
    """(index of the line that coordinate v lies on, offset inside it), or None."""
    for k, s in enumerate(starts):
        if s <= v < s + GRID_LINE:
            return k, v - s
    return None


def runs_on(k, offset, count):
    """Whether a bar crossing line k goes on past it on the side `offset` lies."""
    return k > 0 if offset < CREST else k < count - 1


def crossing_shade(vertical, horizontal, count):
    """Shade index at a crossing of vertical line (kx, ox) and horizontal (ky, oy)."""
    (kx, ox), (ky, oy) = vertical, horizontal
    v_here = runs_on(ky, oy, count)         # the vertical bar reaches this quarter
    h_here = runs_on(kx, ox, count)
    if v_here != h_here:
        return ox if v_here else oy
    nearer_crest = abs(ox - CREST) < abs(oy - CREST) or (
        abs(ox - CREST) == abs(oy - CREST) and ox > oy)
    vertical_shows = nearer_crest if v_here else not nearer_crest
    return ox if vertical_shows else oy


def grid_shade(vertical, horizontal, count):
    """Shade index at a pixel on at least one line."""
    if horizontal is None:
        return vertical[1]
    if vertical is None:
        return horizontal[1]
    return crossing_shade(vertical, horizontal, count)


def draw_board(n):
    image = Image.new("RGB", (BOARD_SIZE, BOARD_SIZE), BACKGROUND)
    pixels = image.load()
    starts = line_starts(n)
    for y in range(starts[0], starts[-1] + GRID_LINE):
        horizontal = locate(y, starts)
        for x in range(starts[0], starts[-1] + GRID_LINE):
            vertical = locate(x, starts)
            if vertical or horizontal:
                pixels[x, y] = LINE_SHADES[grid_shade(vertical, horizontal, n + 1)]
    return image
