#!/usr/bin/python3
"""The game as a screen reader reads it through AT-SPI (pyatspi), played
through the same interface: finds the application, checks the cells' and
options' names, states and rectangles, presses through the Action
interface, and listens for the events that announce each change.

Usage: access_client.py CLIENT_X CLIENT_Y SCALE TREE_FILE [all|layout]
  CLIENT_X, CLIENT_Y: the client area's top-left corner on the screen;
  SCALE: the screen pixels across a client pixel; TREE_FILE: where the tree
  read after the first turn is written; "layout" stops after the start-up
  tree and two turns (all: then 5 x 5 and a won game). Prints "ok: ..." for each check
  passed, and one "FAIL: ..." line and status 1 for the first that fails.

libatspi caches what it has read and updates the cache from events. The
cache cannot be turned off (the client then hangs in libatspi 2.46), so it
is cleared before each read: every read here asks the program itself.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TIMES = "\u00d7"
# The 3 x 3 board's layout in client pixels: cell (r, c) is the 60 x 60
# square at (87 + 60c, 97 + 60r); the points that a click chooses each
# option at (those of the real-X test's option case).
CELL = 60
BOARD_3 = (87, 97)
OPTION_POINTS = {"Win/Lose Bob": (420, 68), f"4 {TIMES} 4": (427, 110), f"5 {TIMES} 5": (470, 110)}
WAIT_S = 5


class Failure(Exception):
    pass


def note(text):
    print("ok: " + text, flush=True)


def check(condition, text):
    if not condition:
        raise Failure(text)


class Events:
    """The events the program sends, kept as (type, source name, detail)."""

    KINDS = ("object:property-change:accessible-name", "object:state-changed:checked",
             "object:children-changed", "object:property-change:accessible-description")

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in self.KINDS:
            self.listener.register(kind)

    def on_event(self, event):
        try:
            name = event.source.get_name()
        except GLib.Error:
            name = "?"
        # A description's change: the announcement it carries.
        if event.type.endswith("accessible-description"):
            name = event.any_data
        self.seen.append((event.type, name, event.detail1))

    def take(self):
        seen, self.seen = self.seen, []
        return seen


def pump():
    """Lets libatspi take in what has come over the bus (events)."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


class Node:
    """One object as read: role, name, rectangle on screen, state."""

    def __init__(self, obj, depth):
        self.obj = obj
        self.depth = depth
        self.role = obj.getRoleName()
        self.name = obj.name
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.rect = (box.x, box.y, box.width, box.height)
        states = obj.getState()
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        self.active = states.contains(pyatspi.STATE_ACTIVE)
        try:
            action = obj.queryAction()
            self.actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            self.actions = []
        self.children = []

    def line(self):
        x, y, w, h = self.rect
        flags = (" active" if self.active else "") + (" checked" if self.checked else "")
        flags += f" actions={','.join(self.actions)}" if self.actions else ""
        return f"{'  ' * self.depth}{self.role} \"{self.name}\" ({x},{y} {w}x{h}){flags}"


class Game:
    def __init__(self, client_x, client_y, scale):
        self.cx, self.cy, self.k = client_x, client_y, scale
        self.app = self.find_app()
        self.events = Events()

    @staticmethod
    def find_app():
        desktop = pyatspi.Registry.getDesktop(0)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            Atspi.Accessible.clear_cache(desktop)
            for app in desktop:
                if app is not None and app.name == "lumarow":
                    return app
            time.sleep(0.1)
        raise Failure("no application named lumarow on the accessibility bus")

    def read(self):
        """The whole tree below the application, read afresh."""
        Atspi.Accessible.clear_cache(self.app)

        def walk(obj, depth):
            node = Node(obj, depth)
            node.children = [walk(obj.getChildAtIndex(i), depth + 1) for i in range(obj.childCount)]
            return node

        frames = [walk(self.app.getChildAtIndex(i), 0) for i in range(self.app.childCount)]
        check(len(frames) == 1, f"{len(frames)} frames under the application, not 1")
        return frames[0]

    def wait_for(self, what, test):
        """Reads the tree until test(tree) holds; fails after WAIT_S."""
        deadline = time.monotonic() + WAIT_S
        while True:
            pump()
            frame = self.read()
            if test(frame):
                return frame
            if time.monotonic() > deadline:
                raise Failure(f"{what}: not seen in {WAIT_S} s; the tree:\n" + dump(frame))
            time.sleep(0.05)

    def screen(self, x, y):
        """A client point on the screen (the middle of its block at the scale)."""
        return self.cx + x * self.k + self.k // 2, self.cy + y * self.k + self.k // 2

    def cell_rect(self, row, column, corner=BOARD_3):
        return (self.cx + (corner[0] + CELL * column) * self.k, self.cy + (corner[1] + CELL * row) * self.k,
                CELL * self.k, CELL * self.k)


def dump(frame):
    lines = []

    def add(node):
        lines.append(node.line())
        for child in node.children:
            add(child)

    add(frame)
    return "\n".join(lines) + "\n"


LABELS = ["Player", "Computer", "ShortCut: Rt Mouse Button starts new game"]


def parts(frame):
    """The frame's parts by role: the table, the groups by name, the result
    (a status bar only once the game has ended: its name, else "")."""
    tables = [n for n in frame.children if n.role == "table"]
    groups = {n.name: n for n in frame.children if n.role == "panel"}
    status = [n for n in frame.children if n.role == "status bar"]
    check(len(tables) == 1 and len(status) <= 1 and set(groups) == {"Opponent", "Board size"},
          "the frame's children are not one table, the groups Opponent and Board size and at most one status bar:\n"
          + dump(frame))
    return tables[0], groups, status[0].name if status else ""


def cells(frame):
    return parts(frame)[0].children


def contents(frame):
    """Each cell's content word, row by row."""
    return [c.name.rsplit(", ", 1)[-1] for c in cells(frame)]


def option(frame, name):
    for group in parts(frame)[1].values():
        for button in group.children:
            if button.name == name:
                return button
    raise Failure(f"no radio button named {name}")


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def inside(rect, point):
    x, y, w, h = rect
    return x <= point[0] < x + w and y <= point[1] < y + h


def press(node):
    check(node.actions and node.actions[0] == "click", f"{node.name} has no click action")
    check(node.obj.queryAction().doAction(0), f"the click action of {node.name} was refused")


def click_screen(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def check_typed_keys(game):
    """Keys that type letters beyond ASCII reach a keystroke listener as
    those letters, and the program lives on: X gives their text in
    Latin-1, which is no string D-Bus carries."""
    typed = []

    def on_key(event):
        typed.append(event.event_string)
        return False

    letters = {"eacute": "\u00e9", "odiaeresis": "\u00f6", "ssharp": "\u00df", "sterling": "\u00a3"}
    # Each on a key of its own that the keymap keeps: xdotool would map one
    # only for a moment, and the program may read the key after it has gone.
    keymap = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
    free = [int(line.split()[1]) for line in keymap.splitlines()
            if line.split()[2:] == ["="] and int(line.split()[1]) > 8]
    check(len(free) >= len(letters), "the keymap has no free keys for the letters")
    for code, keysym in zip(free, letters):
        subprocess.run(["xmodmap", "-e", f"keycode {code} = {keysym}"], check=True)
    listener = Atspi.DeviceListener.new(on_key)
    kinds = 1 << Atspi.EventType.KEY_PRESSED_EVENT
    Atspi.register_keystroke_listener(listener, None, 0, kinds, Atspi.KeyListenerSyncType.NOSYNC)
    want = ["a", *letters.values()]
    try:
        subprocess.run(["xdotool", "key", "--delay", "50", "a", *letters], check=True)
        deadline = time.monotonic() + WAIT_S
        while typed != want and time.monotonic() < deadline:
            pump()
            time.sleep(0.05)
    finally:
        Atspi.deregister_keystroke_listener(listener, None, 0, kinds)
    check(typed == want, f"the keys reached the listener as {typed}, not {want}")
    check(game.find_app() is not None, "the program left the bus after the keys")
    note(f"keys typing {' '.join(want)} reach a listener as those letters, and the program lives on")


def check_start(game):
    """The start-up tree: the frame active (it has the keyboard), a 3 x 3
    table of empty cells in their places, the options with Random Joe and
    3 x 3 on, an empty status."""
    frame = game.read()
    check(frame.role == "frame" and frame.name == "Lumarow", f"the frame is {frame.role} \"{frame.name}\"")
    check(frame.active, "the frame that has the keyboard is not active")
    table, groups, status = parts(frame)
    check(table.name == "Board" and len(table.children) == 9, f"table \"{table.name}\" with {len(table.children)} cells")
    check(table.obj.queryTable().nRows == 3 and table.obj.queryTable().nColumns == 3, "the table is not 3 x 3")
    for i, cell in enumerate(table.children):
        r, c = divmod(i, 3)
        check(cell.role == "table cell" and cell.name == f"Row {r + 1}, column {c + 1}, empty",
              f"cell {i} is {cell.role} \"{cell.name}\"")
        check(cell.rect == game.cell_rect(r, c), f"cell {cell.name} at {cell.rect}, not {game.cell_rect(r, c)}")
        check(cell.actions == ["click"], f"cell {cell.name} has actions {cell.actions}")
    check(table.obj.queryTable().getAccessibleAt(2, 1).name == "Row 3, column 2, empty",
          "the table's cell at row 2, column 1 is not Row 3, column 2")
    note("a 3 x 3 table of nine empty cells, each named by its place, at its square on the screen")

    names = {g: [b.name for b in groups[g].children] for g in groups}
    check(names == {"Opponent": ["Random Joe", "Win/Lose Bob"],
                    "Board size": [f"3 {TIMES} 3", f"4 {TIMES} 4", f"5 {TIMES} 5"]}, f"the options: {names}")
    on = [b.name for g in groups.values() for b in g.children if b.checked]
    check(on == ["Random Joe", f"3 {TIMES} 3"], f"the options on at start: {on}")
    for g in groups.values():
        for b in g.children:
            check(b.role == "radio button" and b.actions == ["click"], f"{b.name}: {b.role}, actions {b.actions}")
            for other, point in OPTION_POINTS.items():
                check(inside(b.rect, game.screen(*point)) == (b.name == other),
                      f"{b.name} at {b.rect}: the point that chooses {other} is "
                      + ("outside" if b.name == other else "inside"))
    check(status == "", f"the status reads \"{status}\" during a game")
    labels = [n.name for n in frame.children if n.role == "label"]
    check(labels == LABELS, f"the picture's texts read as {labels}")
    note("radio buttons Random Joe and 3 x 3 checked, each option's rectangle over the point that chooses it;"
         " the picture's texts are labels, and no empty status is read")


def check_turns(game, tree_file):
    """A press through the action plays there and the computer answers; a
    real click at a cell's centre plays that cell."""
    game.events.take()
    press(cells(game.read())[4])
    frame = game.wait_for("blue in the middle and one red piece",
                          lambda f: contents(f)[4] == "blue" and contents(f).count("red") == 1)
    with open(tree_file, "w", encoding="utf-8") as out:
        out.write(dump(frame))
    red = contents(frame).index("red")
    answer = cells(frame)[red].name
    pump()
    seen = game.events.take()
    named = [name for kind, name, _ in seen if kind == "object:property-change:accessible-name"]
    check("Row 2, column 2, blue" in named and answer in named,
          f"the name changes told after the press: {named}")
    said = [name for kind, name, _ in seen if kind.endswith("accessible-description") and name]
    check(said == ["Row 2, column 2, blue", answer], f"announced after the press: {said}")
    note(f"the middle cell's action played there; its new state, then the computer's answer ({answer}),"
         " shows and is announced")

    free = [i for i, word in enumerate(contents(frame)) if word == "empty"][0]
    target = cells(frame)[free]
    click_screen(*centre(target.rect))
    frame = game.wait_for(f"blue at {target.name} after a real click at its centre",
                          lambda f: contents(f)[free] == "blue" and contents(f).count("red") == 2)
    note(f"a real mouse click at the centre of {target.name}'s rectangle played that cell")


def check_five(game):
    """5 x 5 by its radio button: a new table of 25 empty cells."""
    game.events.take()
    press(option(game.read(), f"5 {TIMES} 5"))
    frame = game.wait_for("25 cells after choosing 5 x 5", lambda f: len(cells(f)) == 25)
    table = parts(frame)[0]
    check(table.obj.queryTable().nRows == 5 and table.obj.queryTable().nColumns == 5, "the table is not 5 x 5")
    check(all(c.name == f"Row {i // 5 + 1}, column {i % 5 + 1}, empty" for i, c in enumerate(table.children)),
          "the 25 cells are not named row by row, all empty")
    x0, y0 = table.children[0].rect[:2]
    for i, c in enumerate(table.children):
        r, col = divmod(i, 5)
        want = (x0 + CELL * col * game.k, y0 + CELL * r * game.k, CELL * game.k, CELL * game.k)
        check(c.rect == want, f"{c.name} at {c.rect}, not {want}")
    check(option(frame, f"5 {TIMES} 5").checked and not option(frame, f"3 {TIMES} 3").checked,
          "5 x 5 is not the option checked")
    pump()
    seen = game.events.take()
    kinds = {kind for kind, _, _ in seen}
    check("object:children-changed:add" in kinds and "object:state-changed:checked" in kinds,
          f"choosing 5 x 5 told only {sorted(kinds)}")
    said = [name for kind, name, _ in seen if kind.endswith("accessible-description") and name]
    check(said == [f"5 {TIMES} 5 selected"], f"announced after choosing 5 x 5: {said}")
    note("the 5 x 5 radio button's action gives a 5 x 5 table of 25 empty cells on a 60-pixel grid, announced")


def check_menu_and_box(game):
    """The menu bar: its menus and items named without their '&', with
    their mnemonics as key bindings; the item About pressed through its
    action opens the About box, a dialog beside the frame whose label reads
    the text and whose OK, pressed, closes it."""
    frame = game.read()
    check(frame.children and frame.children[0].role == "menu bar", "the frame's first child is no menu bar")
    bar = frame.children[0]
    menus = {m.name: [i.name for i in m.children] for m in bar.children}
    check(menus == {"File": ["Start", "Exit"], "Help": ["Help", "About"]}, f"the menus: {menus}")
    about = bar.children[1].children[1]
    keys = about.obj.queryAction().getKeyBinding(0)
    check(keys == "a;<Alt>h:a;", f"About's key binding is {keys!r}")
    check(about.actions == ["click"], f"About has actions {about.actions}")
    note("the menu bar reads File (Start, Exit) and Help (Help, About), About with its keys a;<Alt>h:a;")

    about.obj.queryAction().doAction(0)
    deadline = time.monotonic() + WAIT_S
    while True:
        Atspi.Accessible.clear_cache(game.app)
        dialogs = [game.app.getChildAtIndex(i) for i in range(game.app.childCount)]
        dialogs = [d for d in dialogs if d.getRoleName() == "dialog"]
        if dialogs:
            break
        check(time.monotonic() < deadline, "pressing About opened no dialog")
        time.sleep(0.05)
    box = Node(dialogs[0], 0)
    text, ok = (Node(box.obj.getChildAtIndex(i), 1) for i in range(2))
    check(box.name == "About" and text.role == "label" and "Another Brevanth Production" in text.name
          and ok.role == "push button" and ok.name == "OK" and ok.actions == ["click"],
          f"the box reads {box.role} \"{box.name}\" with {text.role} \"{text.name}\" and {ok.role} \"{ok.name}\"")
    ok.obj.queryAction().doAction(0)
    while True:
        Atspi.Accessible.clear_cache(game.app)
        if game.app.childCount == 1:
            break
        check(time.monotonic() < deadline, "pressing OK left the About dialog open")
        time.sleep(0.05)
    note("About's action opens the About dialog with its text; its OK's action closes it")


LINES_3 = [(0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6)]


def choose(board):
    """Where to play on the 3 x 3 board: win, else block, else the centre,
    a corner, anything."""
    for who in ("blue", "red"):
        for line in LINES_3:
            words = [board[i] for i in line]
            if words.count(who) == 2 and words.count("empty") == 1:
                return line[words.index("empty")]
    for i in (4, 0, 2, 6, 8, 1, 3, 5, 7):
        if board[i] == "empty":
            return i
    raise Failure("no free cell")


def check_win(game):
    """Games against Random Joe on 3 x 3, through actions only, until one is
    won; the status then reads You win. A lost or drawn game is started
    again by pressing the board size that is on."""
    game.events.take()
    frame = game.read()
    if not option(frame, f"3 {TIMES} 3").checked:
        press(option(frame, f"3 {TIMES} 3"))
        frame = game.wait_for("9 cells after choosing 3 x 3", lambda f: len(cells(f)) == 9)
    for played in range(1, 31):
        while parts(frame)[2] == "":
            board = contents(frame)
            i = choose(board)
            press(cells(frame)[i])
            moves = board.count("empty")
            frame = game.wait_for(f"the turn at cell {i}",
                                  lambda f, m=moves: contents(f).count("empty") <= m - 2 or parts(f)[2] != "")
        result = parts(frame)[2]
        if result == "You win":
            pump()
            said = [name for kind, name, _ in game.events.take() if kind.endswith("accessible-description") and name]
            check(said[-1:] == ["You win"] and said.count("You win") == 1,
                  f"announced during the game won: {said}")
            note(f"game {played} won through the cells' actions: the status reads \"You win\", announced")
            return
        check(result in ("The computer wins", "Draw"), f"the status reads \"{result}\"")
        press(option(frame, f"3 {TIMES} 3"))
        frame = game.wait_for("a new game", lambda f: contents(f).count("empty") == 9 and parts(f)[2] == "")
        pump()
        game.events.take()
    raise Failure("30 games against Random Joe and not one won")


def main():
    if len(sys.argv) not in (5, 6) or sys.argv[5:] not in ([], ["all"], ["layout"]):
        print(__doc__, file=sys.stderr)
        return 2
    game = None
    try:
        game = Game(int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]))
        note(f"found the application lumarow (toolkit {game.app.toolkitName}) on the accessibility bus")
        check_typed_keys(game)
        check_start(game)
        check_turns(game, sys.argv[4])
        if sys.argv[5:] == ["layout"]:
            return 0
        check_five(game)
        check_win(game)
        check_menu_and_box(game)
    except (Failure, GLib.Error) as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
