"""The colours shared by the pictures, each named once."""

BACKGROUND = (195, 181, 127)    # the light olive tan every opaque picture shares
PANEL_FRAME = (154, 137, 83)    # the options panel's frame and divider
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

BORDER_RED = (169, 118, 105)    # red-brown tiles of the window border
BORDER_BLUE = (107, 139, 170)   # blue-grey tiles of the window border

PLAYER_BLUE = (91, 118, 188)    # face of the user's piece
COMPUTER_RED = (154, 83, 106)   # face of the computer's piece

BEAD_BEIGE = (238, 224, 184)    # unselected radio button
BEAD_GREEN = (60, 190, 70)      # selected radio button

MARKER_FACE = (214, 40, 34)     # "Winner" / "Draw" lettering
MARKER_OUTLINE = (58, 14, 10)

LEGEND_BLUE = (60, 92, 196)     # "Player"
LEGEND_RED = (186, 46, 60)      # "Computer"


def mix(colour, other, amount):
    """Blend `amount` (0..1) of `other` into `colour`, rounded to whole values."""
    return tuple(round(c + (o - c) * amount) for c, o in zip(colour, other))


def lighter(colour, amount):
    return mix(colour, WHITE, amount)


def darker(colour, amount):
    return mix(colour, BLACK, amount)
