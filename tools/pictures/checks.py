"""Self-checks run on the drawn pictures before any file is written.

Each check raises AssertionError with a short description of what is wrong.
"""

from PIL import Image, ImageChops

from . import layout as L
from .colours import BACKGROUND, BLACK, PANEL_FRAME, WHITE

EXPECTED_SIZES = {
    "background.bmp": L.BACKGROUND_SIZE,
    "board3x3.bmp": (L.BOARD_SIZE, L.BOARD_SIZE),
    "board4x4.bmp": (L.BOARD_SIZE, L.BOARD_SIZE),
    "board5x5.bmp": (L.BOARD_SIZE, L.BOARD_SIZE),
    "button1.bmp": (L.BUTTON, L.BUTTON),
    "button1h.bmp": (L.BUTTON, L.BUTTON),
    "bluesprite.bmp": (L.SPRITE, L.SPRITE),
    "bluemask.bmp": (L.SPRITE, L.SPRITE),
    "redsprite.bmp": (L.SPRITE, L.SPRITE),
    "redmask.bmp": (L.SPRITE, L.SPRITE),
    "winner.bmp": L.MARKER_SIZE,
    "draw.bmp": L.MARKER_SIZE,
    "winnererase.bmp": L.MARKER_SIZE,
}
BOARD_MARGIN = 4                 # plain pixels required round the board spot


def region(image, box):
    """Pixels of a (left, top, right, bottom) box, right and bottom exclusive."""
    return list(image.crop(box).getdata())


def ink_box(image, box):
    """Inclusive (left, top, right, bottom) of the non-background pixels in a box."""
    part = image.crop(box)
    found = ImageChops.difference(part, Image.new("RGB", part.size, BACKGROUND)).getbbox()
    assert found, f"nothing drawn in {box}"
    return (box[0] + found[0], box[1] + found[1], box[0] + found[2] - 1, box[1] + found[3] - 1)


def assert_plain(image, box, what, colour=BACKGROUND):
    odd = [p for p in region(image, box) if p != colour]
    assert not odd, f"{what}: {len(odd)} pixels differ from {colour} in {box}"


def check_sizes(pictures):
    assert set(pictures) == set(EXPECTED_SIZES), sorted(pictures)
    for name, size in EXPECTED_SIZES.items():
        assert pictures[name].size == size, f"{name} is {pictures[name].size}, not {size}"


def check_background(background, button):
    width, height = L.BACKGROUND_SIZE
    vis_w, vis_h = L.VISIBLE_SIZE
    assert_plain(background, (vis_w, 0, width, height), "right of the tile border")
    assert_plain(background, (0, vis_h, width, height), "below the tile border")
    x, y = L.BOARD_PICTURE_SPOT
    m = BOARD_MARGIN
    assert_plain(background, (x - m, y - m, x + L.BOARD_SIZE + m, y + L.BOARD_SIZE + m),
                 "board spot")
    for mx, my in L.MARKER_SPOTS:
        assert_plain(background, (mx, my, mx + L.MARKER_SIZE[0], my + L.MARKER_SIZE[1]),
                     "marker spot")
    for bx, by in L.RADIO_BUTTONS:
        assert background.crop((bx, by, bx + L.BUTTON, by + L.BUTTON)).tobytes() == \
            button.tobytes(), f"radio button at {(bx, by)}"


def check_tile_border(background):
    vis_w, vis_h = L.VISIBLE_SIZE
    t = L.TILE
    for box in ((0, 0, vis_w, t), (0, vis_h - t, vis_w, vis_h),
                (0, 0, t, vis_h), (vis_w - t, 0, vis_w, vis_h)):
        assert BACKGROUND not in region(background, box), f"gap in the tile border {box}"


def check_panel(background):
    left, top, right, bottom = L.PANEL_FRAME_BOX
    w = L.PANEL_FRAME_WIDTH
    for box in ((left, top, right + 1, top + w), (left, bottom + 1 - w, right + 1, bottom + 1),
                (left, top, left + w, bottom + 1), (right + 1 - w, top, right + 1, bottom + 1),
                (left + w, L.PANEL_DIVIDER_Y, right + 1 - w, L.PANEL_DIVIDER_Y + 1)):
        assert_plain(background, box, "panel frame", PANEL_FRAME)


def check_lettering(background):
    """The labels and the hint stand where the layout puts them."""
    inside_right = L.PANEL_INSIDE[2] + 1
    after_button = L.RANDOM_JOE_BUTTON[0] + L.BUTTON
    for (x0, x1), (_, by) in ((L.RANDOM_JOE_LABEL_X, L.RANDOM_JOE_BUTTON),
                              (L.WIN_LOSE_BOB_LABEL_X, L.WIN_LOSE_BOB_BUTTON)):
        box = ink_box(background, (after_button, by - 4, inside_right, by + L.BUTTON + 3))
        assert (box[0], box[2]) == (x0, x1), f"opponent label spans {box}"
    for n, (bx, by) in L.SIZE_BUTTONS.items():
        x0, x1 = L.SIZE_COLUMNS_X[n]
        box = ink_box(background, (x0, L.PANEL_DIVIDER_Y + 1, x1 + 1, by))
        assert (box[1], box[3]) == L.SIZE_LABEL_Y, f"size {n} label rows {box}"
        assert abs((box[0] + box[2]) - (2 * bx + L.BUTTON - 1)) <= 1, f"size {n} label {box}"
    title_x, title_y = L.HINT_TITLE_AT
    end_x, end_y = L.HINT_LINE_END
    hint = ink_box(background, (title_x - 20, title_y - 6, end_x + 1, end_y + 1))
    assert hint == (title_x, title_y, end_x, end_y), f"hint spans {hint}"
    for x, y in (L.PLAYER_TILE, L.COMPUTER_TILE):
        word = ink_box(background, (x - 20, L.PANEL_FRAME_BOX[3] + 1, x + L.PIECE + 20, y))
        assert word[3] < y - 1, f"legend word touches its tile: {word}"


def check_board(board, n):
    first = L.first_grid_line(n)
    last = first + L.CELL * n + L.GRID_LINE     # just past the block of lines
    size = L.BOARD_SIZE
    for box in ((0, 0, size, first), (0, last, size, size),
                (0, 0, first, size), (last, 0, size, size)):
        if box[2] > box[0] and box[3] > box[1]:
            assert_plain(board, box, f"board {n} outside its lines")
    for r in range(n):
        for c in range(n):
            x = first + L.GRID_LINE + L.CELL * c
            y = first + L.GRID_LINE + L.CELL * r
            assert_plain(board, (x, y, x + L.CELL - L.GRID_LINE, y + L.CELL - L.GRID_LINE),
                         f"board {n} cell {r},{c}")


def check_sprite_pair(sprite, mask, name):
    shown = [p != BLACK for p in sprite.getdata()]
    masked = list(mask.getdata())
    assert all(p in (BLACK, WHITE) for p in masked), f"{name} mask is not black and white"
    assert shown == [p == BLACK for p in masked], f"{name} sprite and mask disagree"
    o, s = L.PIECE_OFFSET, L.PIECE
    assert all(region(sprite, (o, o, o + s, o + s))) and sum(shown) == s * s, \
        f"{name} tile is not the full {s} x {s} square at offset {o}"


def check_bead(button, name):
    s = L.BUTTON
    ring = [(x, y) for x in range(s) for y in range(s) if x in (0, s - 1) or y in (0, s - 1)]
    assert all(button.getpixel(p) == BACKGROUND for p in ring), f"{name} outer ring"


def check_markers(pictures):
    assert_plain(pictures["winnererase.bmp"], (0, 0, *L.MARKER_SIZE), "winnererase")
    for name, (left, top, right, bottom) in (("winner.bmp", L.WINNER_BOX),
                                             ("draw.bmp", L.DRAW_BOX)):
        picture = pictures[name]
        ink = [(x, y) for y in range(picture.height) for x in range(picture.width)
               if picture.getpixel((x, y)) != BACKGROUND]
        assert ink, f"{name} is blank"
        assert all(left <= x <= right and top <= y <= bottom for x, y in ink), \
            f"{name} lettering leaves its box"


def check_legend(background, pictures):
    o, s = L.PIECE_OFFSET, L.PIECE
    for sprite, at in (("bluesprite.bmp", L.PLAYER_TILE), ("redsprite.bmp", L.COMPUTER_TILE)):
        tile = pictures[sprite].crop((o, o, o + s, o + s))
        placed = background.crop((at[0], at[1], at[0] + s, at[1] + s))
        assert tile.tobytes() == placed.tobytes(), f"legend tile of {sprite}"


def check_all(pictures):
    check_sizes(pictures)
    button = pictures["button1.bmp"]
    check_background(pictures["background.bmp"], button)
    check_tile_border(pictures["background.bmp"])
    check_panel(pictures["background.bmp"])
    check_lettering(pictures["background.bmp"])
    for n in (3, 4, 5):
        check_board(pictures[f"board{n}x{n}.bmp"], n)
    check_sprite_pair(pictures["bluesprite.bmp"], pictures["bluemask.bmp"], "blue")
    check_sprite_pair(pictures["redsprite.bmp"], pictures["redmask.bmp"], "red")
    check_bead(button, "button1")
    check_bead(pictures["button1h.bmp"], "button1h")
    check_markers(pictures)
    check_legend(pictures["background.bmp"], pictures)
