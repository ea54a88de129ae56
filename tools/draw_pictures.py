#!/usr/bin/python3
"""Draws Lumarow's picture set and writes it into a directory.

    /usr/bin/python3 tools/draw_pictures.py OUTDIR

Writes the thirteen bitmaps (24-bit BMP), lumarow.ico, the desktop's
icons (icons/lumarow-SIZE.png, one a size) and picture_texts.h, where the
background's fixed texts stand, for the program to name them to screen
readers. Every picture is
drawn from scratch and the output is byte-for-byte the same on every run.
The pictures are checked before anything is written; a failed check, or a
file that cannot be written, writes nothing and leaves the earlier files as
they were (one line, exit 1). Needs Pillow and the DejaVu fonts.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    from pictures import colours as C                               # noqa: E402
    from pictures.background import draw_background                 # noqa: E402
    from pictures.beads import draw_bead                            # noqa: E402
    from pictures.bmp import encode_bmp                             # noqa: E402
    from pictures.boards import draw_board                          # noqa: E402
    from pictures.checks import check_all                           # noqa: E402
    from pictures.icon import ICO_SIZES, PNG_SIZES, draw_icon, encode_icon, encode_png  # noqa: E402
    from pictures.lettering import FontMissing                      # noqa: E402
    from pictures.markers import draw_draw, draw_winner, draw_winner_erase  # noqa: E402
    from pictures.pieces import piece_mask, piece_sprite, piece_tile  # noqa: E402
except ImportError as e:
    sys.exit(f"draw_pictures.py: {e} (Debian's python3-pil: make deps)")

ICON_NAME = "lumarow.ico"
TEXTS_NAME = "picture_texts.h"
PNG_ICON_NAME = "icons/lumarow-{}.png"
# The process's file creation mask, read the only way there is: by setting it.
UMASK = os.umask(0)
os.umask(UMASK)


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


def write_beside(path, data, written):
    """Writes `data` to a new temporary file beside `path`, listed in
    `written` with its place. Raises OSError naming the file."""
    if os.path.isdir(path):
        raise OSError(f"cannot write {path}: it is a directory")
    try:
        fd, temporary = tempfile.mkstemp(prefix=f".{os.path.basename(path)}.", dir=os.path.dirname(path))
        written.append((temporary, path))
        # The mode a plain open would give, not mkstemp's owner-only one.
        os.fchmod(fd, 0o666 & ~UMASK)
        with os.fdopen(fd, "wb") as f:
            f.write(data)
    except OSError as e:
        raise OSError(f"cannot write {path}: {e.strerror}") from e


def put_in_place(written):
    """Gives each temporary file its name, all or none. The file each one
    replaces is moved aside first; should a later one fail, the earlier
    files are put back and the names that were new removed. Raises
    OSError naming the file."""
    done = []  # (path, where its earlier file waits, or None)
    try:
        for temporary, path in written:
            aside = None
            try:
                if os.path.lexists(path):
                    fd, aside = tempfile.mkstemp(prefix=f".{os.path.basename(path)}.old.",
                                                 dir=os.path.dirname(path))
                    os.close(fd)
                    os.replace(path, aside)
                try:
                    os.replace(temporary, path)
                except OSError:
                    if aside:
                        os.replace(aside, path)
                        aside = None
                    raise
            except OSError as e:
                if aside and os.path.exists(aside):
                    os.remove(aside)
                raise OSError(f"cannot replace {path}: {e.strerror}") from e
            done.append((path, aside))
    except BaseException:
        for path, aside in reversed(done):
            if aside:
                os.replace(aside, path)
            else:
                os.remove(path)
        raise
    for _, aside in done:
        if aside:
            os.remove(aside)


def write_all(outdir, files):
    """Writes every file whole or none: each goes to a temporary file beside
    its place first, and only once all are written do they take their
    names (put_in_place). On failure the temporary files and the
    directories this run made go, and the earlier files stay as they were.
    Raises OSError."""
    written = []
    made = []
    try:
        for name, data in sorted(files.items()):
            path = os.path.join(outdir, name)
            folder = os.path.dirname(path)
            if not os.path.isdir(folder):
                try:
                    os.mkdir(folder)
                except OSError as e:
                    raise OSError(f"cannot make the directory {folder}: {e.strerror}") from e
                made.append(folder)
            write_beside(path, data, written)
        put_in_place(written)
    except BaseException:
        for temporary, _ in written:
            if os.path.exists(temporary):
                os.remove(temporary)
        for folder in reversed(made):
            os.rmdir(folder)
        raise


def one_line(text):
    """text with its control characters escaped, so that what a user gave
    (a folder's name with a newline) keeps a message to one line."""
    escapes = {"\n": "\\n", "\r": "\\r", "\t": "\\t"}
    return "".join(escapes.get(c, f"\\x{ord(c):02X}") if c < " " or c == "\x7f" else c for c in text)


def fail(message):
    print(one_line(f"draw_pictures.py: {message}"), file=sys.stderr)
    return 1


def main(argv):
    if len(argv) != 2:
        print("usage: draw_pictures.py OUTDIR", file=sys.stderr)
        return 2
    outdir = argv[1]
    if not os.path.isdir(outdir):
        return fail(f"no such directory: {outdir}")
    try:
        pictures, texts = draw_all()
    except FontMissing as e:
        return fail(f"{e}; nothing written (the DejaVu fonts: make deps)")
    try:
        check_all(pictures)
    except AssertionError as e:
        return fail(f"a picture fails its check, nothing written: {e}")
    files = {name: encode_bmp(image) for name, image in pictures.items()}
    files[TEXTS_NAME] = texts_header(texts)
    files[ICON_NAME] = encode_icon([draw_icon(size) for size in ICO_SIZES])
    for size in PNG_SIZES:
        files[PNG_ICON_NAME.format(size)] = encode_png(draw_icon(size))
    try:
        write_all(outdir, files)
    except OSError as e:
        return fail(f"{e}; nothing written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
