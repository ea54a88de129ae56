"""The pieces: a bevelled 50 x 50 tile inside a 60 x 60 sprite, and its mask.

The sprite is the tile on pure black; the mask is the same square in pure
black on pure white, so drawing mask (AND) then sprite (OR) lays the tile
over whatever was there.
"""

from PIL import Image

from .bevel import draw_bevel
from .colours import BLACK, WHITE, darker, lighter
from .layout import PIECE, PIECE_OFFSET, SPRITE

LIGHT_RAMP = (0.55, 0.42, 0.30, 0.18)   # how much lighter each edge ring is, outside in
DARK_RAMP = (0.50, 0.38, 0.27, 0.15)    # how much darker


def piece_tile(face):
    """The visible 50 x 50 square of a piece."""
    tile = Image.new("RGB", (PIECE, PIECE), face)
    lights = [lighter(face, a) for a in LIGHT_RAMP]
    darks = [darker(face, a) for a in DARK_RAMP]
    draw_bevel(tile, 0, 0, PIECE, PIECE, face, lights, darks)
    return tile


def piece_sprite(face):
    sprite = Image.new("RGB", (SPRITE, SPRITE), BLACK)
    sprite.paste(piece_tile(face), (PIECE_OFFSET, PIECE_OFFSET))
    return sprite


def piece_mask():
    mask = Image.new("RGB", (SPRITE, SPRITE), WHITE)
    mask.paste(BLACK, (PIECE_OFFSET, PIECE_OFFSET, PIECE_OFFSET + PIECE, PIECE_OFFSET + PIECE))
    return mask
