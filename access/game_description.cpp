// The main window described for assistive technology: the board as a table
// of cells, the two option groups of radio buttons, the picture's fixed
// texts as labels and the result once there is one, read from the game's
// state, the layout constants and the texts the picture generator placed.
// Registered with the layer when the program loads; the game's own code
// knows nothing of it.
#include <string>

#include "platform/boundary/access.h"
#include "platform/window/winapp.h"
#include "res/picture_texts.h"
#include "rules/rules.h"
#include "view/layout.h"

namespace {

CRect SpotRect(const Spot& spot) {
    return CRect(spot.x, spot.y, spot.x + spot.width, spot.y + spot.height);
}

const char* Content(int32_t cell) {
    return cell == 1 ? "blue" : cell == 2 ? "red" : "empty";
}

std::string CellName(int row, int column, int32_t content) {
    return "Row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ", " +
           Content(content);
}

struct Result {
    const char* name;
    const Spot& marker;  // where it is shown
};

// Only what is on show: the markers are drawn when a game ends, and the
// line checks that decide it are not run again (they would move the line
// the window shows).
Result Outcome() {
    if (HasCompleteLine(1)) return {"You win", PlayerMarkerSpot};
    if (HasCompleteLine(2)) return {"The computer wins", ComputerMarkerSpot};
    return {"Draw", DrawMarkerSpot};
}

void AddBoard(AccessDescription& out) {
    const CRect grid(BoardLeft, BoardTop, BoardLeft + BoardWidth, BoardTop + BoardHeight);
    const int table = out.Add({.role = ShellAccessRole::Table, .rect = ToShellRect(grid),
                               .rows = BoardRows, .columns = BoardCols},
                              "Board");
    for (int cell = 0; cell < CellCount; ++cell) {
        const int row = cell / BoardCols, column = cell % BoardCols;
        const CRect square(CellLeft(cell), CellTop(cell), CellLeft(cell) + CELL_SIZE,
                           CellTop(cell) + CELL_SIZE);
        out.Add({.role = ShellAccessRole::Cell, .rect = ToShellRect(square), .parent = table,
                 .pressable = true, .row = row, .column = column, .news = Board[cell] != 0},
                CellName(row, column, Board[cell]));
    }
}

struct Option {
    const char* name;
    const CRect& area;
    bool on;
};

void AddGroup(AccessDescription& out, const char* name, const Option* options, size_t count) {
    CRect area = options[0].area;
    for (size_t i = 1; i < count; ++i) area = area | options[i].area;
    const int group = out.Add({.role = ShellAccessRole::Group, .rect = ToShellRect(area)}, name);
    for (size_t i = 0; i < count; ++i)
        out.Add({.role = ShellAccessRole::RadioButton, .rect = ToShellRect(options[i].area),
                 .parent = group, .checked = options[i].on, .pressable = true},
                options[i].name);
}

void AddLabel(AccessDescription& out, const PictureText& text) {
    out.Add({.role = ShellAccessRole::Label,
             .rect = ShellRect{text.left, text.top, text.right, text.bottom}},
            text.text);
}

void AddResult(AccessDescription& out) {
    const Result result = Outcome();
    out.Add({.role = ShellAccessRole::StatusBar, .rect = ToShellRect(SpotRect(result.marker)),
             .news = true},
            result.name);
}

// The picture's texts in reading order, and the result (only once the game
// has one, so that nothing empty is read) where it stands among them:
// below the legend, above the hint. It comes last of what a turn changes,
// so it is announced after the computer's answer.
void AddTextsAndResult(AccessDescription& out) {
    const CRect markers =
        SpotRect(PlayerMarkerSpot) | SpotRect(ComputerMarkerSpot) | SpotRect(DrawMarkerSpot);
    bool resultToAdd = GameOver != 0;
    for (const PictureText& text : kBackgroundTexts) {
        if (resultToAdd && text.top >= markers.bottom) {
            AddResult(out);
            resultToAdd = false;
        }
        AddLabel(out, text);
    }
    if (resultToAdd) AddResult(out);
}

bool DescribeGame(const CWnd& window, AccessDescription& out) {
    const CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pMainWnd != &window) return false;
    AddBoard(out);
    const Option opponents[] = {{"Random Joe", RandomJoeArea, Opponent == 1},
                                {"Win/Lose Bob", WinLoseBobArea, Opponent == 2}};
    AddGroup(out, "Opponent", opponents, 2);
    const Option sizes[] = {{"3 \xC3\x97 3", Size3Area, BoardSize == 3},
                            {"4 \xC3\x97 4", Size4Area, BoardSize == 4},
                            {"5 \xC3\x97 5", Size5Area, BoardSize == 5}};
    AddGroup(out, "Board size", sizes, 3);
    AddTextsAndResult(out);
    return true;
}

[[maybe_unused]] const bool registered = (SetAccessDescriber(DescribeGame), true);

}  // namespace
