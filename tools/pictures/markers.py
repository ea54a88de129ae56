"""The result markers, 85 x 25: "Winner", "Draw", and the blank that erases them.

The words are red bevelled letters with a dark outline, centred in the box
each may use.
"""

from PIL import Image

from .colours import BACKGROUND, MARKER_FACE, MARKER_OUTLINE, darker, lighter
from .layout import DRAW_BOX, MARKER_SIZE, WINNER_BOX
from .lettering import CONDENSED_BOLD, Words, bevelled, stamp

MARKER_FONT_SIZE = 19


def marker_word(text, box):
    image = Image.new("RGB", MARKER_SIZE, BACKGROUND)
    mask = Words(text, CONDENSED_BOLD, MARKER_FONT_SIZE).mask()
    letters = bevelled(mask, MARKER_FACE, lighter(MARKER_FACE, 0.4),
                       darker(MARKER_FACE, 0.3), MARKER_OUTLINE)
    left, top, right, bottom = box
    stamp(image, letters,
          left + (right - left + 1 - letters.width) // 2,
          top + (bottom - top + 1 - letters.height) // 2)
    return image


def draw_winner():
    return marker_word("Winner", WINNER_BOX)


def draw_draw():
    return marker_word("Draw", DRAW_BOX)


def draw_winner_erase():
    return Image.new("RGB", MARKER_SIZE, BACKGROUND)
