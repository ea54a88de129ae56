// The winning lines of each board size, the line checks that end a game
// and the probe that asks whether one more piece would complete a line.
#include "rules/rules.h"

namespace {

constexpr int kMaxSize = 5;
constexpr int kMaxLines = 2 * kMaxSize + 2;

struct Line {
    int cells[kMaxSize];  // ascending; the first `size` entries are used
};

struct LineTable {
    int size;
    int count;
    Line lines[kMaxLines];
};

// Rows top to bottom, columns left to right, the main diagonal, then the
// anti-diagonal; each line lists its cells from lowest to highest.
constexpr LineTable MakeLineTable(int n) {
    LineTable table{n, 0, {}};
    for (int row = 0; row < n; ++row) {
        Line& line = table.lines[table.count++];
        for (int i = 0; i < n; ++i) line.cells[i] = row * n + i;
    }
    for (int column = 0; column < n; ++column) {
        Line& line = table.lines[table.count++];
        for (int i = 0; i < n; ++i) line.cells[i] = column + i * n;
    }
    Line& main = table.lines[table.count++];
    for (int i = 0; i < n; ++i) main.cells[i] = i * (n + 1);
    Line& anti = table.lines[table.count++];
    for (int i = 0; i < n; ++i) anti.cells[i] = (i + 1) * (n - 1);
    return table;
}

constexpr LineTable kLines3 = MakeLineTable(3);
constexpr LineTable kLines4 = MakeLineTable(4);
constexpr LineTable kLines5 = MakeLineTable(5);
static_assert(kLines3.count == 8 && kLines4.count == 10 && kLines5.count == 12);

const LineTable* TableFor(int size) {
    switch (size) {
        case 3: return &kLines3;
        case 4: return &kLines4;
        case 5: return &kLines5;
        default: return nullptr;
    }
}

bool Complete(const LineTable& table, const Line& line, int player) {
    for (int i = 0; i < table.size; ++i) {
        if (Board[line.cells[i]] != player) return false;
    }
    return true;
}

// Visits every line; a later complete line overwrites an earlier one.
void CheckLines(const LineTable& table, int player) {
    for (int l = 0; l < table.count; ++l) {
        const Line& line = table.lines[l];
        if (Complete(table, line, player)) {
            GameOver = 1;
            WinStart = line.cells[0];
            WinEnd = line.cells[table.size - 1];
        }
    }
}

bool AnyComplete(const LineTable& table, int player) {
    for (int l = 0; l < table.count; ++l) {
        if (Complete(table, table.lines[l], player)) return true;
    }
    return false;
}

}  // namespace

void CheckLines3(int player) { CheckLines(kLines3, player); }
void CheckLines4(int player) { CheckLines(kLines4, player); }
void CheckLines5(int player) { CheckLines(kLines5, player); }

// Puts the player's piece on the (empty) cell for the length of the test,
// then empties the cell again.
bool WouldWin(int player, int cell) {
    if (cell < 0 || cell >= MAX_CELLS) return false;
    Board[cell] = player;
    const LineTable* table = TableFor(BoardSize);
    const bool wins = table != nullptr && AnyComplete(*table, player);
    Board[cell] = 0;
    return wins;
}

bool HasCompleteLine(int player) {
    const LineTable* table = TableFor(BoardSize);
    return table != nullptr && AnyComplete(*table, player);
}
