// A screen reader's view of the Windows program, for the Wine tests: it
// finds the window named Lumarow, asks it for its client area's
// IAccessible as a screen reader does (AccessibleObjectFromWindow), walks
// the children (AccessibleChildren) and prints them, one line each:
//
//   <indent><role> "<name>" <left>,<top> <width>x<height>[ checked][ action=<action>]
//
// Commands:
//   tree            prints the tree
// NAME may spell bytes as \xNN (the UTF-8 of "5 \xc3\x97 5"), so that
// the command line stays ASCII whatever Wine's locale.
//   press NAME      presses the node named NAME (accDoDefaultAction), waits
//                   until the description changes, prints the WinEvents
//                   heard meanwhile, what became of the objects held
//                   through it ("held "<name>" -> "<name now>"" or gone)
//                   and then the tree
//   hit X Y         the name of the innermost node at screen point X,Y
//                   (accHitTest, from the client area down)
//   win             plays the 3 x 3 board through presses until a game is
//                   won, starting a new game after each lost or drawn one;
//                   prints the WinEvents as they come, each game's result
//                   and then the tree
//   navigate NAME DIRECTION  the name of what accNavigate finds from the
//                   node named NAME: next, previous, first (child) or last
//                   (child); "nothing" where there is none
//   listen MS       prints the WinEvents of the game's process as they
//                   come, with the window's class, for MS milliseconds
//   read PLACE      prints the system's objects of PLACE: menu (the menu
//                   bar), popup (an open menu) or dialog (a message box)
//   press-in PLACE NAME  presses the node named NAME there and prints the
//                   WinEvents heard in the half second after
// Events print as "event <kind> <object id> <child id> "<name>" <role>
// <states>", read from the object when heard; the tree's lines add
// " unavailable", " focused" and " key=<shortcut>" where they apply.
// Exit status 0, or 1 with a one-line reason on stderr.
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Spelled out: the import library's IID_IAccessible is not to be trusted
// with every link order.
constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf,
                                 {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "access_client: %s\n", why.c_str());
    std::exit(1);
}

std::string Utf8(const wchar_t* text) {
    if (text == nullptr) return "";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return "";
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// The object behind a child's IDispatch, with a reference; null if none.
IAccessible* AsAccessible(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch == nullptr ||
        FAILED(dispatch->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

VARIANT ChildId(LONG id) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = id;
    return v;
}

// One node as read: the object that answers for it and its child id there.
struct Node {
    IAccessible* object = nullptr;  // one reference, held by the tree
    LONG id = CHILDID_SELF;
    int depth = 0;
    std::string role{}, name{}, action{}, shortcut{};
    bool checked = false;
    LONG state = 0;
    RECT place{};
};

std::string RoleName(LONG role) {
    switch (role) {
        case ROLE_SYSTEM_CLIENT: return "client";
        case ROLE_SYSTEM_TABLE: return "table";
        case ROLE_SYSTEM_CELL: return "cell";
        case ROLE_SYSTEM_GROUPING: return "grouping";
        case ROLE_SYSTEM_RADIOBUTTON: return "radio-button";
        case ROLE_SYSTEM_STATUSBAR: return "status-bar";
        case ROLE_SYSTEM_STATICTEXT: return "static-text";
        case ROLE_SYSTEM_MENUBAR: return "menu-bar";
        case ROLE_SYSTEM_MENUPOPUP: return "menu-popup";
        case ROLE_SYSTEM_MENUITEM: return "menu-item";
        case ROLE_SYSTEM_DIALOG: return "dialog";
        case ROLE_SYSTEM_PUSHBUTTON: return "push-button";
        case ROLE_SYSTEM_WINDOW: return "window";
        case ROLE_SYSTEM_TITLEBAR: return "title-bar";
        default: return "role-" + std::to_string(role);
    }
}

void ReadNode(Node& node) {
    VARIANT self = ChildId(node.id);
    BSTR text = nullptr;
    if (node.object->get_accName(self, &text) == S_OK) node.name = Utf8(text);
    SysFreeString(text);
    text = nullptr;
    if (node.object->get_accDefaultAction(self, &text) == S_OK) node.action = Utf8(text);
    SysFreeString(text);
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(node.object->get_accRole(self, &v)) && V_VT(&v) == VT_I4) node.role = RoleName(V_I4(&v));
    VariantClear(&v);
    if (SUCCEEDED(node.object->get_accState(self, &v)) && V_VT(&v) == VT_I4) {
        node.state = V_I4(&v);
        node.checked = (node.state & STATE_SYSTEM_CHECKED) != 0;
    }
    VariantClear(&v);
    text = nullptr;
    if (node.object->get_accKeyboardShortcut(self, &text) == S_OK) node.shortcut = Utf8(text);
    SysFreeString(text);
    LONG x = 0, y = 0, w = 0, h = 0;
    if (SUCCEEDED(node.object->accLocation(&x, &y, &w, &h, self))) node.place = RECT{x, y, x + w, y + h};
}

HWND WindowOf(IAccessible* object) {
    HWND hwnd = nullptr;
    return SUCCEEDED(WindowFromAccessibleObject(object, &hwnd)) ? hwnd : nullptr;
}

// Depth first, a parent before its children.
void Walk(IAccessible* object, int depth, std::vector<Node>& out) {
    object->AddRef();
    out.push_back(Node{.object = object, .id = CHILDID_SELF, .depth = depth});
    ReadNode(out.back());
    LONG count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got)))
        Fail("AccessibleChildren failed");
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        if (V_VT(&child) == VT_DISPATCH) {
            if (IAccessible* inner = AsAccessible(V_DISPATCH(&child))) {
                // A child window (a control of a message box): its client
                // area, as a screen reader reads a control.
                HWND control = nullptr;
                IAccessible* client = nullptr;
                if (SUCCEEDED(WindowFromAccessibleObject(inner, &control)) && control != nullptr &&
                    control != WindowOf(object) &&
                    SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                                         reinterpret_cast<void**>(&client))) &&
                    client != nullptr) {
                    inner->Release();
                    inner = client;
                }
                Walk(inner, depth + 1, out);
                inner->Release();
            }
        } else if (V_VT(&child) == VT_I4) {
            object->AddRef();
            out.push_back(Node{.object = object, .id = V_I4(&child), .depth = depth + 1});
            ReadNode(out.back());
        }
        VariantClear(&child);
    }
}

struct Tree {
    std::vector<Node> nodes;
    ~Tree() {
        for (Node& n : nodes) n.object->Release();
    }
    const Node* Named(const std::string& name) const {
        for (const Node& n : nodes)
            if (n.name == name) return &n;
        return nullptr;
    }
    std::string Text() const {
        std::string text;
        char line[512];
        for (const Node& n : nodes) {
            std::snprintf(line, sizeof line, "%*s%s \"%s\" %ld,%ld %ldx%ld%s%s%s%s%s%s%s\n", 2 * n.depth, "",
                          n.role.c_str(), n.name.c_str(), n.place.left, n.place.top,
                          n.place.right - n.place.left, n.place.bottom - n.place.top,
                          (n.state & STATE_SYSTEM_UNAVAILABLE) ? " unavailable" : "",
                          (n.state & STATE_SYSTEM_FOCUSED) ? " focused" : "",
                          n.checked ? " checked" : "",
                          n.action.empty() ? "" : " action=", n.action.c_str(),
                          n.shortcut.empty() ? "" : " key=", n.shortcut.c_str());
            text += line;
        }
        return text;
    }
};

HWND g_window = nullptr;

IAccessible* WindowObject(HWND hwnd, LONG id) {
    IAccessible* object = nullptr;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(id), kIidAccessible,
                                                  reinterpret_cast<void**>(&object));
    if (FAILED(hr) || object == nullptr) Fail("AccessibleObjectFromWindow failed: " + std::to_string(hr));
    return object;
}

IAccessible* ClientObject() { return WindowObject(g_window, OBJID_CLIENT); }

void Read(Tree& tree, HWND hwnd = nullptr, LONG id = OBJID_CLIENT) {
    IAccessible* object = WindowObject(hwnd != nullptr ? hwnd : g_window, id);
    Walk(object, 0, tree.nodes);
    object->Release();
}

std::string StateWords(LONG state) {
    std::string words;
    if (state & STATE_SYSTEM_UNAVAILABLE) words += " unavailable";
    if (state & STATE_SYSTEM_FOCUSABLE) words += " focusable";
    if (state & STATE_SYSTEM_FOCUSED) words += " focused";
    if (state & STATE_SYSTEM_CHECKED) words += " checked";
    return words;
}

// Whether events are printed as they come (the whole game's log).
bool g_echo = false;

// The WinEvents heard while waiting (out of context: delivered through
// this thread's message queue).
std::vector<std::string> g_events;

DWORD g_process = 0;

const char* EventKind(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_NAMECHANGE: return "name-change";
        case EVENT_OBJECT_STATECHANGE: return "state-change";
        case EVENT_OBJECT_REORDER: return "reorder";
        case EVENT_OBJECT_FOCUS: return "focus";
        case EVENT_OBJECT_LIVEREGIONCHANGED: return "live-region";
        case EVENT_SYSTEM_ALERT: return "alert";
        case EVENT_SYSTEM_FOREGROUND: return "foreground";
        case EVENT_SYSTEM_DIALOGSTART: return "dialog-start";
        case EVENT_SYSTEM_DIALOGEND: return "dialog-end";
        case EVENT_SYSTEM_MENUSTART: return "menu-start";
        case EVENT_SYSTEM_MENUEND: return "menu-end";
        case EVENT_SYSTEM_MENUPOPUPSTART: return "menu-popup-start";
        case EVENT_SYSTEM_MENUPOPUPEND: return "menu-popup-end";
        default: return nullptr;
    }
}

std::string StateWords(LONG state);

// Each event as "event <kind> <object id> <child id> "<name>" <role> <states>",
// read from the object when it is heard, as a screen reader reads it.
void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    char cls[32] = "";
    if (hwnd != nullptr) GetClassNameA(hwnd, cls, sizeof cls);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    const char* kind = EventKind(event);
    if (kind == nullptr || hwnd == nullptr || process != g_process) return;
    std::string name, role, states;
    IAccessible* source = nullptr;
    VARIANT id;
    VariantInit(&id);
    const HRESULT found = AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object),
                                                    static_cast<DWORD>(child), &source, &id);
    if (SUCCEEDED(found) && source != nullptr) {
        BSTR text = nullptr;
        if (source->get_accName(id, &text) == S_OK) name = Utf8(text);
        SysFreeString(text);
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(source->get_accRole(id, &v)) && V_VT(&v) == VT_I4) role = RoleName(V_I4(&v));
        VariantClear(&v);
        if (SUCCEEDED(source->get_accState(id, &v)) && V_VT(&v) == VT_I4) states = StateWords(V_I4(&v));
        VariantClear(&v);
        source->Release();
    }
    VariantClear(&id);
    g_events.push_back(std::string("event ") + kind + " " + std::to_string(object) + " " + std::to_string(child) +
                       " \"" + name + "\" " + role + states);
    if (g_echo) {
        std::printf("%s [%s]\n", g_events.back().c_str(), cls);
        std::fflush(stdout);
    }
}

// Lets the hook's messages in for `ms` milliseconds.
void Pump(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    MSG msg;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
}

// Presses the node named `name` and waits up to 5 s for the description to
// change; returns the tree then.
// What became of the objects a press held ("held "<name>" -> "<name now>"",
// or -> gone): the objects a screen reader holds across a change.
std::vector<std::string> g_held;

std::string NameNow(const Node& n) {
    BSTR text = nullptr;
    const HRESULT hr = n.object->get_accName(ChildId(n.id), &text);
    std::string name = "gone";
    if (hr == S_OK) {
        name = "\"";
        name += Utf8(text);
        name += '"';
    }
    SysFreeString(text);
    return name;
}

std::string Press(const std::string& name) {
    // The objects read before the press are held through it.
    Tree held;
    Read(held);
    const std::string before = held.Text();
    const Node* node = held.Named(name);
    if (node == nullptr) Fail("no node named \"" + name + "\"");
    const HRESULT hr = node->object->accDoDefaultAction(ChildId(node->id));
    if (FAILED(hr)) Fail("accDoDefaultAction on \"" + name + "\" failed: " + std::to_string(hr));
    for (int i = 0; i < 100; ++i) {
        Pump(50);
        Tree tree;
        Read(tree);
        const std::string now = tree.Text();
        if (now != before) {
            Pump(200);  // the events raised with the change
            g_held.clear();
            for (const Node& n : held.nodes) g_held.push_back("held \"" + n.name + "\" -> " + NameNow(n));
            return now;
        }
    }
    Fail("pressing \"" + name + "\" changed nothing in 5 s");
}

// The name of what accNavigate finds from the node named `name` in
// `direction` (next, previous, first, last), or "nothing".
std::string Navigate(const std::string& name, const std::string& direction) {
    const LONG dir = direction == "next"       ? NAVDIR_NEXT
                     : direction == "previous" ? NAVDIR_PREVIOUS
                     : direction == "first"    ? NAVDIR_FIRSTCHILD
                     : direction == "last"     ? NAVDIR_LASTCHILD
                                               : 0;
    if (dir == 0) Fail("no direction " + direction);
    Tree tree;
    Read(tree);
    const Node* node = tree.Named(name);
    if (node == nullptr) Fail("no node named \"" + name + "\"");
    VARIANT end;
    VariantInit(&end);
    const HRESULT hr = node->object->accNavigate(dir, ChildId(node->id), &end);
    if (FAILED(hr)) Fail("accNavigate " + direction + " from \"" + name + "\" failed: " + std::to_string(hr));
    Node found;
    if (V_VT(&end) == VT_DISPATCH) {
        found.object = AsAccessible(V_DISPATCH(&end));
    } else if (V_VT(&end) == VT_I4) {
        found.object = node->object;
        found.object->AddRef();
        found.id = V_I4(&end);
    }
    VariantClear(&end);
    if (found.object == nullptr) return "nothing";
    ReadNode(found);
    found.object->Release();
    return found.name;
}

std::string Hit(LONG x, LONG y) {
    IAccessible* object = ClientObject();
    for (int depth = 0; depth < 8; ++depth) {
        VARIANT at;
        VariantInit(&at);
        if (object->accHitTest(x, y, &at) != S_OK) break;
        if (V_VT(&at) == VT_DISPATCH) {
            IAccessible* inner = AsAccessible(V_DISPATCH(&at));
            VariantClear(&at);
            if (inner == nullptr) break;
            object->Release();
            object = inner;
            continue;
        }
        std::string name;
        if (V_VT(&at) == VT_I4) {
            BSTR text = nullptr;
            if (object->get_accName(at, &text) == S_OK) name = Utf8(text);
            SysFreeString(text);
        }
        object->Release();
        return name;
    }
    object->Release();
    Fail("nothing at " + std::to_string(x) + "," + std::to_string(y));
}

// ---- The system's menu and message boxes ----

// The game's top-level window of class `cls` ("#32768" an open menu,
// "#32770" a message box), waiting up to 5 s for it; null if none.
HWND GameWindowOfClass(const char* cls) {
    struct Search {
        const char* cls;
        HWND found;
    } search{cls, nullptr};
    for (int i = 0; i < 100 && search.found == nullptr; ++i) {
        EnumWindows(
            [](HWND hwnd, LPARAM context) -> BOOL {
                auto* s = reinterpret_cast<Search*>(context);
                char name[32] = "";
                DWORD process = 0;
                GetWindowThreadProcessId(hwnd, &process);
                if (process != g_process || !IsWindowVisible(hwnd) || GetClassNameA(hwnd, name, sizeof name) == 0 ||
                    std::string(name) != s->cls)
                    return TRUE;
                s->found = hwnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Pump(50);
    }
    return search.found;
}

// Where a command reads: the menu bar (OBJID_MENU of the game's window), an
// open menu or the message box (OBJID_WINDOW of theirs: the system's own
// objects, as a screen reader meets them).
void ReadPlace(Tree& tree, const std::string& place) {
    if (place == "menu") return Read(tree, g_window, OBJID_MENU);
    const char* cls = place == "popup" ? "#32768" : place == "dialog" ? "#32770" : nullptr;
    if (cls == nullptr) Fail("no place named " + place + " (menu, popup or dialog)");
    HWND hwnd = GameWindowOfClass(cls);
    if (hwnd == nullptr) Fail("the game shows no " + place);
    Read(tree, hwnd, OBJID_CLIENT);
}

// Prints the events of the game's process as they come, for `ms`.
void Listen(DWORD ms) {
    g_echo = true;
    std::fflush(stdout);
    Pump(ms);
}

// Presses the node named `name` in `place` and lets its events in.
void PressIn(const std::string& place, const std::string& name) {
    {
        Tree tree;
        ReadPlace(tree, place);
        const Node* node = tree.Named(name);
        if (node == nullptr) Fail("no node named \"" + name + "\" in the " + place + ":\n" + tree.Text());
        const HRESULT hr = node->object->accDoDefaultAction(ChildId(node->id));
        if (FAILED(hr)) Fail("accDoDefaultAction on \"" + name + "\" failed: " + std::to_string(hr));
    }
    Pump(500);
}

// ---- Playing to win, as a listener would: from the cells' names only ----

// The 3 x 3 board from the cells' names: 'b', 'r' or '.' by cell.
std::string Board(const Tree& tree) {
    std::string board(9, '?');
    for (const Node& n : tree.nodes) {
        int row = 0, column = 0;
        char content[16] = "";
        if (std::sscanf(n.name.c_str(), "Row %d, column %d, %15s", &row, &column, content) == 3 && row >= 1 &&
            row <= 3 && column >= 1 && column <= 3)
            board[static_cast<size_t>((row - 1) * 3 + column - 1)] = content[0] == 'e' ? '.' : content[0];
    }
    return board;
}

// The empty cell that completes a line of `who`'s, or -1.
int Completing(const std::string& board, char who) {
    static const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                    {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto& line : lines) {
        int mine = 0, empty = -1;
        for (int cell : line) {
            if (board[static_cast<size_t>(cell)] == who) ++mine;
            if (board[static_cast<size_t>(cell)] == '.') empty = cell;
        }
        if (mine == 2 && empty >= 0) return empty;
    }
    return -1;
}

int Choose(const std::string& board) {
    int cell = Completing(board, 'b');
    if (cell < 0) cell = Completing(board, 'r');
    if (cell < 0 && board[4] == '.') cell = 4;
    for (int c : {0, 2, 6, 8, 1, 3, 5, 7})
        if (cell < 0 && board[static_cast<size_t>(c)] == '.') cell = c;
    return cell;
}

// The result; empty while the game goes on (the game has no status then).
std::string Status(const Tree& tree) {
    for (const Node& n : tree.nodes)
        if (n.role == "status-bar") return n.name;
    return "";
}

std::string CellName(int cell) {
    return "Row " + std::to_string(cell / 3 + 1) + ", column " + std::to_string(cell % 3 + 1) + ", empty";
}

void Win() {
    for (int game = 1; game <= 30; ++game) {
        for (int turn = 0; turn < 5; ++turn) {
            Tree tree;
            Read(tree);
            if (!Status(tree).empty()) break;
            const int cell = Choose(Board(tree));
            if (cell < 0) Fail("no empty cell and no result");
            Press(CellName(cell));
        }
        Tree tree;
        Read(tree);
        const std::string status = Status(tree);
        std::printf("game %d: %s\n", game, status.c_str());
        if (status == "You win") {
            std::printf("%s", tree.Text().c_str());
            return;
        }
        // The board size that is on starts a new game.
        Press("3 \xC3\x97 3");
    }
    Fail("no game won in 30");
}

// The name with its \xNN escapes turned into bytes.
std::string Unescaped(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        unsigned byte = 0;
        if (p[0] == '\\' && p[1] == 'x' && std::sscanf(p + 2, "%2x", &byte) == 1) {
            out += static_cast<char>(byte);
            p += 3;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

constexpr const char* kUsage =
    "usage: access_client tree | press NAME | hit X Y | win | navigate NAME DIRECTION | listen MS | read PLACE | press-in PLACE NAME";

int main(int argc, char** argv) {
    if (argc < 2) Fail(kUsage);
    const std::string command = argv[1];
    // UTF-8 out as it is, without CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) Fail("CoInitializeEx failed");
    g_window = FindWindowA(nullptr, "Lumarow");
    if (g_window == nullptr) Fail("no window named Lumarow");
    GetWindowThreadProcessId(g_window, &g_process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_OBJECT_END, nullptr, Heard, g_process, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (command == "tree" && argc == 2) {
        Tree tree;
        Read(tree);
        std::printf("%s", tree.Text().c_str());
    } else if (command == "press" && argc == 3) {
        const std::string after = Press(Unescaped(argv[2]));
        for (const std::string& e : g_events) std::printf("%s\n", e.c_str());
        for (const std::string& h : g_held) std::printf("%s\n", h.c_str());
        std::printf("%s", after.c_str());
    } else if (command == "hit" && argc == 4) {
        std::printf("%s\n", Hit(std::atol(argv[2]), std::atol(argv[3])).c_str());
    } else if (command == "win" && argc == 2) {
        g_echo = true;
        Win();
    } else if (command == "navigate" && argc == 4) {
        std::printf("%s\n", Navigate(Unescaped(argv[2]), argv[3]).c_str());
    } else if (command == "listen" && argc == 3) {
        Listen(static_cast<DWORD>(std::atol(argv[2])));
    } else if (command == "read" && argc == 3) {
        Tree tree;
        ReadPlace(tree, argv[2]);
        std::printf("%s", tree.Text().c_str());
    } else if (command == "press-in" && argc == 4) {
        PressIn(argv[2], Unescaped(argv[3]));
        for (const std::string& e : g_events) std::printf("%s\n", e.c_str());
    } else {
        Fail(kUsage);
    }
    if (hook != nullptr) UnhookWinEvent(hook);
    CoUninitialize();
    return 0;
}
