#!/usr/bin/python3
"""A blind player's whole game of Lumarow with Orca, checked by what Orca
says (its speech log, written a line at a time by orca_speech_log.py).

Usage: orca_game.py SPEECH_LOG TRANSCRIPT

The player hears the window come up, reviews the board and the picture's
texts with the mouse (Orca's mouse review), asks Orca the time with one of
Orca's own keys (keys reach Orca only through the game's bridge), plays a
game on 3 x 3 by clicking cells until it ends, hearing each cell's new
state, the computer's answer and the result once; chooses two options;
opens Help and About from the menu by their mnemonics, hears each box as a
dialog with its text, finds nothing of the board read beneath it, and
closes it. Where things are on the screen is read once through AT-SPI (a
sighted helper's knowledge, not the player's). Prints "ok: ..." for each
check passed; the first that fails prints "FAIL: ..." and ends with
status 1. What Orca said is copied to TRANSCRIPT at the end.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

WAIT_S = 30  # each phrase; Orca is slow on a loaded machine
TIMES = "\u00d7"
LINES_3 = [(0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6)]
RESULTS = ("You win", "The computer wins", "Draw")


class Failure(Exception):
    pass


def note(text):
    print("ok: " + text, flush=True)


class Speech:
    """Orca's speech log, read from the last phrase matched on."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        """Each phrase Orca said, in order (a phrase may span lines)."""
        with open(self.path, encoding="utf-8") as log:
            chunks = re.split(r"^(?=SPEECH OUTPUT: ')", log.read(), flags=re.M)
        phrases = (re.fullmatch(r"SPEECH OUTPUT: '(.*)'( voice=\w+)?( \{.*\})?\n?", c, re.S) for c in chunks)
        return [m.group(1) for m in phrases if m]

    def expect(self, pattern, what):
        """Waits until Orca says a phrase matching pattern (whole) after the
        last one matched; returns its match."""
        deadline = time.monotonic() + WAIT_S
        while True:
            lines = self.lines()
            for i in range(self.seen, len(lines)):
                m = re.fullmatch(pattern, lines[i], re.S)
                if m:
                    self.seen = i + 1
                    note(f"{what}: Orca said \"{lines[i]}\"".replace("\n", " / "))
                    return m
            if time.monotonic() > deadline:
                raise Failure(f"{what}: Orca did not say /{pattern}/ in {WAIT_S} s; it said: {lines[self.seen:]}")
            time.sleep(0.05)

    def since(self, mark):
        return self.lines()[mark:]


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


class Screen:
    """Where the game's objects are on the screen, read once through AT-SPI."""

    def __init__(self):
        desktop = pyatspi.Registry.getDesktop(0)
        deadline = time.monotonic() + WAIT_S
        self.app = None
        while self.app is None:
            Atspi.Accessible.clear_cache(desktop)
            self.app = next((a for a in desktop if a is not None and a.name == "lumarow"), None)
            if self.app is None and time.monotonic() > deadline:
                raise Failure("no application lumarow on the accessibility bus")
            time.sleep(0.1)

    def centres(self):
        """Each object's centre by its name, the frame's children and theirs."""
        Atspi.Accessible.clear_cache(self.app)
        found = {}

        def walk(obj):
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.setdefault(obj.name, (box.x + box.width // 2, box.y + box.height // 2))
            for i in range(obj.childCount):
                walk(obj.getChildAtIndex(i))

        walk(self.app.getChildAtIndex(0))
        return found


def cell_name(i, word):
    return f"Row {i // 3 + 1}, column {i % 3 + 1}, {word}"


def choose(board):
    """Win, else block, else the centre, a corner, any cell."""
    for who in ("blue", "red"):
        for line in LINES_3:
            words = [board[i] for i in line]
            if words.count(who) == 2 and words.count("empty") == 1:
                return line[words.index("empty")]
    return next(i for i in (4, 0, 2, 6, 8, 1, 3, 5, 7) if board[i] == "empty")


def won(board, who):
    return any(all(board[i] == who for i in line) for line in LINES_3)


def play_game(speech, centres):
    """Clicks cells until the game ends; each click must be followed by the
    cell's new state, then the computer's answer, and the result once."""
    board = ["empty"] * 9
    mark = speech.seen
    while True:
        i = choose(board)
        x, y = centres[cell_name(i, "empty")]
        xdotool("mousemove", x, y, "click", 1)
        speech.expect(re.escape(cell_name(i, "blue")), f"a click on cell {i + 1}")
        board[i] = "blue"
        if won(board, "blue"):
            result = "You win"
        elif "empty" not in board:
            result = "Draw"
        else:
            m = speech.expect(r"Row (\d), column (\d), red", "the computer's answer")
            answer = (int(m.group(1)) - 1) * 3 + int(m.group(2)) - 1
            if board[answer] != "empty":
                raise Failure(f"the computer answered on {cell_name(answer, board[answer])}")
            board[answer] = "red"
            result = "The computer wins" if won(board, "red") else "Draw" if "empty" not in board else None
        if result is not None:
            speech.expect(re.escape(result), "the result")
            return result, mark


def check_result_once(speech, result, mark):
    said = speech.since(mark)
    results = [line for line in said if line in RESULTS]
    if results != [result]:
        raise Failure(f"the results said during and after the game: {results}")
    note(f"the result \"{result}\" was said once")


def check_box(speech, keys, caption, text, centres):
    """Opens a box by the menu's mnemonics: Orca reads it as a dialog with
    its text and its OK button; mouse review over it reads the box, never
    the board beneath; Enter closes it and the game's window is back."""
    xdotool("key", "alt+h")
    time.sleep(0.3)
    xdotool("key", keys)
    speech.expect(re.escape(caption) + r" dialog.*" + re.escape(text) + ".*", f"the {caption} box and its text")
    speech.expect(r"OK push button\.?", f"the {caption} box's button, which has the keyboard")
    box = subprocess.run(["xdotool", "search", "--name", f"^{caption}$"], capture_output=True, text=True)
    wid = box.stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True)
    g = dict(line.split("=") for line in geometry.stdout.split())
    # A point of the box over the board (the board's middle cell lies
    # under the box, which stands over the window's middle).
    mark = speech.seen
    bx, by = int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) + 30
    xdotool("mousemove", bx, by)
    speech.expect(r".*" + re.escape(text) + r".*", f"mouse review over the {caption} box")
    xdotool("mousemove", *centres[cell_name(4, "empty")])
    xdotool("mousemove", bx, by + 10)
    time.sleep(1)
    beneath = [line for line in speech.since(mark) if line.startswith("Row ")]
    if beneath:
        raise Failure(f"with the {caption} box open, mouse review read the board beneath it: {beneath}")
    note(f"with the {caption} box open, mouse review over it reads the box, not the board")
    xdotool("key", "Return")
    speech.expect(r"Lumarow frame\.?", f"the {caption} box closed")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    speech = Speech(sys.argv[1])
    try:
        speech.expect(r"Lumarow frame\.?", "the window, once the game's bridge runs")
        centres = Screen().centres()
        xdotool("mousemove", *centres[cell_name(4, "empty")])
        speech.expect(re.escape(cell_name(4, "empty")) + r"\.?", "the pointer over the middle cell")
        xdotool("mousemove", *centres["Player"])
        speech.expect(r"Player( label)?\.?", "the pointer over a text of the picture")
        xdotool("keydown", "Insert", "key", "t", "keyup", "Insert")
        speech.expect(r"\d{1,2}:\d{2}(:\d{2})?( [AP]M)?\.?", "Orca's own key Insert+T (the time), the game having the keyboard")

        result, mark = play_game(speech, centres)
        xdotool("mousemove", *centres["Win/Lose Bob"], "click", 1)
        speech.expect(r"Win/Lose Bob selected", "Win/Lose Bob clicked")
        check_result_once(speech, result, mark)
        xdotool("mousemove", *centres[f"5 {TIMES} 5"], "click", 1)
        speech.expect(f"5 {TIMES} 5 selected", "5 x 5 clicked")

        check_box(speech, "h", "Help", "Instructions", centres)
        check_box(speech, "a", "About", "Another Brevanth Production", centres)
    except (Failure, subprocess.CalledProcessError, KeyError) as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            out.write("\n".join(speech.lines()) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
