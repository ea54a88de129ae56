"""Where things stand: picture sizes and the positions of every element.

Rectangles are (left, top, right, bottom) with right and bottom inclusive
unless the name says `_SPOT`, which is a top-left corner and a size.
"""

BACKGROUND_SIZE = (560, 420)
VISIBLE_SIZE = (548, 370)        # what the window shows: the tile border's outside edge
TILE = 15                        # border tiles, radio buttons

BOARD_SIZE = 306
CELL = 60
GRID_LINE = 6
BOARD_PICTURE_SPOT = (23, 33)    # top-left of every board picture

BUTTON = 15
RANDOM_JOE_BUTTON = (365, 40)
WIN_LOSE_BOB_BUTTON = (365, 60)
SIZE_BUTTONS = {3: (378, 102), 4: (420, 102), 5: (463, 102)}
RADIO_BUTTONS = [RANDOM_JOE_BUTTON, WIN_LOSE_BOB_BUTTON, *SIZE_BUTTONS.values()]

PANEL_FRAME_BOX = (354, 31, 503, 124)
PANEL_FRAME_WIDTH = 5
PANEL_DIVIDER_Y = 80

PANEL_INSIDE = (359, 36, 498, 119)
SIZE_COLUMNS_X = {3: (359, 405), 4: (406, 449), 5: (450, 498)}   # the size row's thirds
RANDOM_JOE_LABEL_X = (389, 462)
WIN_LOSE_BOB_LABEL_X = (387, 475)
SIZE_LABEL_Y = (88, 99)

SPRITE = 60
PIECE_OFFSET = 5                 # the visible 50 x 50 square inside a sprite
PIECE = 50
PLAYER_TILE = (354, 159)         # legend tiles: the pieces' visible squares
COMPUTER_TILE = (449, 159)
LEGEND_TEXT_BASELINE = 151

MARKER_SIZE = (85, 25)
PLAYER_MARKER_SPOT = (340, 217)
COMPUTER_MARKER_SPOT = (431, 217)
DRAW_MARKER_SPOT = (387, 245)
MARKER_SPOTS = [PLAYER_MARKER_SPOT, COMPUTER_MARKER_SPOT, DRAW_MARKER_SPOT]
WINNER_BOX = (8, 4, 79, 20)      # where the word may stand inside a marker
DRAW_BOX = (19, 4, 67, 20)

HINT_TITLE_AT = (341, 322)       # top-left of "ShortCut:"
HINT_LINE_END = (526, 349)       # bottom-right of the line below it


def first_grid_line(n):
    """Offset of the first grid line of an n x n board inside its picture."""
    return (BOARD_SIZE - CELL * n - GRID_LINE) // 2
