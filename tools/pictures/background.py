"""The 560 x 420 background: tile border, options panel, legend and hint.

The board and the result markers are separate pictures; their spots here
stay plain background colour.
"""

from PIL import Image, ImageChops

from . import layout as L
from .bevel import draw_bevel
from .colours import (BACKGROUND, BLACK, BORDER_BLUE, BORDER_RED, LEGEND_BLUE,
                      LEGEND_RED, PANEL_FRAME, darker, lighter)
from .lettering import CONDENSED, SANS_BOLD, Words, outlined, plain, stamp

BORDER_FACES = (BORDER_RED, BORDER_BLUE)
OPPONENT_FONT = (CONDENSED, 13)
SIZE_FONT = (CONDENSED, 14)
LEGEND_FONT = (SANS_BOLD, 14)
HINT_TITLE_FONT = (SANS_BOLD, 12)
HINT_TITLE_KERNING = (0, 0, 0, 0, -1, 0, 0, 0)   # closes up "t" and "C"
HINT_FONT = (CONDENSED, 12)
OPPONENT_BASELINE_BELOW_BUTTON = 12   # rows from a button's top to its label's baseline
SIZE_LABEL_INK_WIDTH = 31            # "3 x 3" etc., outline not counted


# --- tile border -----------------------------------------------------------

def run_of_tiles(length):
    """Widths of the tiles between two corner tiles along a side `length` long.

    The side rarely divides into whole tiles, so one narrower tile sits in
    the middle, keeping the two halves mirror images.
    """
    inner = length - 2 * L.TILE
    whole, rest = divmod(inner, L.TILE)
    half = whole // 2
    middle = [rest] if rest else []
    return [L.TILE] * half + middle + [L.TILE] * (whole - half)


def tile_edges(length):
    """(start, width) of every tile along a side, corners included."""
    widths = [L.TILE] + run_of_tiles(length) + [L.TILE]
    starts = [sum(widths[:i]) for i in range(len(widths))]
    return list(zip(starts, widths))


def draw_border_tile(image, x, y, width, height, face):
    lights = [lighter(face, 0.5), lighter(face, 0.25)]
    darks = [darker(face, 0.45), darker(face, 0.22)]
    draw_bevel(image, x, y, width, height, face, lights, darks)


def draw_tile_border(image):
    """Tiles round the visible area, red and blue in turn all the way round."""
    columns = tile_edges(L.VISIBLE_SIZE[0])
    rows = tile_edges(L.VISIBLE_SIZE[1])
    for j, (y, h) in enumerate(rows):
        for i, (x, w) in enumerate(columns):
            on_edge = j in (0, len(rows) - 1) or i in (0, len(columns) - 1)
            if on_edge:
                draw_border_tile(image, x, y, w, h, BORDER_FACES[(i + j) % 2])


# --- options panel ---------------------------------------------------------

def draw_panel_frame(image):
    left, top, right, bottom = L.PANEL_FRAME_BOX
    w = L.PANEL_FRAME_WIDTH
    image.paste(PANEL_FRAME, (left, top, right + 1, bottom + 1))
    image.paste(BACKGROUND, (left + w, top + w, right + 1 - w, bottom + 1 - w))
    image.paste(PANEL_FRAME, (left + w, L.PANEL_DIVIDER_Y, right + 1 - w, L.PANEL_DIVIDER_Y + 1))


def stamp_outlined(image, words, left, baseline, colour=BLACK, fill=BACKGROUND):
    """Outlined words with the outline's left edge at `left`, standing on `baseline`."""
    letters = outlined(words.mask(), colour, fill)
    stamp(image, letters, left, baseline - words.baseline() - 1)


def draw_opponent_labels(image):
    for text, (left, right), (_, top) in (
            ("Random Joe", L.RANDOM_JOE_LABEL_X, L.RANDOM_JOE_BUTTON),
            ("Win / Lose Bob", L.WIN_LOSE_BOB_LABEL_X, L.WIN_LOSE_BOB_BUTTON)):
        words = Words(text, *OPPONENT_FONT).fitted(right - left + 1 - 2)
        stamp_outlined(image, words, left, top + OPPONENT_BASELINE_BELOW_BUTTON)


def draw_size_labels(image):
    bottom = L.SIZE_LABEL_Y[1]
    for n, (bx, _) in L.SIZE_BUTTONS.items():
        words = Words(f"{n} x {n}", *SIZE_FONT).fitted(SIZE_LABEL_INK_WIDTH)
        width = SIZE_LABEL_INK_WIDTH + 2
        stamp_outlined(image, words, bx + L.BUTTON // 2 - width // 2, bottom)


def draw_radio_buttons(image, button):
    for spot in L.RADIO_BUTTONS:
        image.paste(button, spot)


# --- legend ----------------------------------------------------------------

def changed_box(image, draw):
    """Calls draw(); the box of the pixels it changed (left, top, right, bottom;
    right and bottom outside)."""
    before = image.copy()
    draw()
    return ImageChops.difference(before, image).getbbox()


def draw_legend_entry(image, text, colour, tile, at):
    """Returns the box of the text's ink."""
    x, y = at
    words = Words(text, *LEGEND_FONT)
    width = words.mask().width + 2
    box = changed_box(image, lambda: stamp_outlined(
        image, words, x + (L.PIECE - width + 1) // 2, L.LEGEND_TEXT_BASELINE,
        colour=darker(colour, 0.5), fill=colour))
    image.paste(tile, at)
    return box


# --- hint ------------------------------------------------------------------

HINT_TITLE = "ShortCut:"
HINT_LINE = "Rt Mouse Button starts new game"


def draw_hint(image):
    """Returns the box of both lines' ink."""
    def draw():
        title = Words(HINT_TITLE, *HINT_TITLE_FONT, HINT_TITLE_KERNING)
        stamp(image, plain(title.mask(), BLACK), *L.HINT_TITLE_AT)
        right, bottom = L.HINT_LINE_END
        left = L.HINT_TITLE_AT[0]
        line = Words(HINT_LINE, *HINT_FONT).fitted(right - left + 1)
        mask = line.mask()
        stamp(image, plain(mask, BLACK), left, bottom + 1 - mask.height)
    return changed_box(image, draw)


def draw_background(button, player_tile, computer_tile):
    """The picture, and its fixed texts in reading order, each (text, box of
    its ink) for assistive technology to name."""
    image = Image.new("RGB", L.BACKGROUND_SIZE, BACKGROUND)
    draw_tile_border(image)
    draw_panel_frame(image)
    draw_opponent_labels(image)
    draw_size_labels(image)
    draw_radio_buttons(image, button)
    texts = [
        ("Player", draw_legend_entry(image, "Player", LEGEND_BLUE, player_tile, L.PLAYER_TILE)),
        ("Computer",
         draw_legend_entry(image, "Computer", LEGEND_RED, computer_tile, L.COMPUTER_TILE)),
        (f"{HINT_TITLE} {HINT_LINE}", draw_hint(image)),
    ]
    return image, texts
