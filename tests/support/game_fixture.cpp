// The game test fixture and its helpers.
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/window/winapp.h"
#include "tests/support/rules_state.h"

namespace gametest {

namespace {

// Runs the game headlessly under a clock that the test controls, and builds the pictures its
// window should show. Start zeroes the rules globals and launches the program; PlayTurn then finds
// a clock second that yields the wanted reply and clicks the user's cell. g_now ties this
// together: TestClock hands it out, RulesGuard installs TestClock as RulesClock, and SteerReply
// moves it. A guard must therefore be alive while replies are steered.
std::time_t g_now = 0;

std::time_t TestClock(std::time_t* out) {
    if (out != nullptr) *out = g_now;
    return g_now;
}

// Cells are 60 pixels wide, so half a board is size * 30 and every size is centred on (177, 187).
// Size 3 starts at (87, 97), size 5 at (27, 37).
int GridLeft(int size) { return 177 - size * 30; }
int GridTop(int size) { return 187 - size * 30; }

const char* BoardPicture(int size) {
    return size == 4 ? "BOARD4x4" : size == 5 ? "BOARD5x5" : "BOARD3x3";
}

}  // namespace

void SetClock(std::time_t second) { g_now = second; }

void ClearRulesState() {
    ZeroRulesState();
    g_now = 1'000'000'000;
}

// The old clock is saved in the initialiser list, before the body replaces it. The destructor
// restores only the clock; the rules globals keep whatever the test left in them.
RulesGuard::RulesGuard() : saved_(RulesClock) {
    ClearRulesState();
    RulesClock = TestClock;
}

RulesGuard::~RulesGuard() { RulesClock = saved_; }

Cells BoardCells() {
    Cells cells;
    std::copy(std::begin(Board), std::end(Board), cells.begin());
    return cells;
}

CPoint CellCentre(int size, int cell) {
    // Cells are numbered row by row: on a 3 x 3 board cell 5 is column 2, row 1, so its centre is
    // (87 + 120 + 30, 97 + 60 + 30) = (237, 187).
    return CPoint(GridLeft(size) + cell % size * 60 + 30, GridTop(size) + cell / size * 60 + 30);
}

CRect PieceSquare(int size, int cell) {
    const int left = GridLeft(size) + cell % size * 60 + 5;
    const int top = GridTop(size) + cell / size * 60 + 5;
    return CRect(left, top, left + 50, top + 50);
}

Picture NewGamePicture(int opponent, int size) {
    Picture screen = Resource("BACKGROUND").Crop(kClientRect);
    const Picture on = Resource("BUTTON1H"), off = Resource("BUTTON1");
    // Opponents count from 1 and sizes from 3, hence i + 1 here and i + 3 below. A value outside
    // those ranges leaves its whole group drawn as off.
    for (int i = 0; i < 2; ++i) {
        const CRect& spot = kOpponentButtons[i];
        screen.Paste(opponent == i + 1 ? on : off, spot.left, spot.top);
    }
    for (int i = 0; i < 3; ++i) {
        const CRect& spot = kSizeButtons[i];
        screen.Paste(size == i + 3 ? on : off, spot.left, spot.top);
    }
    const Picture erase = Resource("WINNERERASE");
    for (CPoint spot : {kPlayerMarker, kComputerMarker, kDrawMarker}) screen.Paste(erase, spot.x, spot.y);
    screen.Paste(Resource(BoardPicture(size)), kBoardPicture.x, kBoardPicture.y);
    return screen;
}

Picture WithPiece(Picture before, int size, int cell, const char* sprite) {
    const CRect square = PieceSquare(size, cell);
    // The sprite's outer 5 pixels are cut off, matching the 5-pixel margin in PieceSquare, so the
    // pixels around the square stay as they were.
    before.Paste(Resource(sprite).Crop(CRect(5, 5, 55, 55)), square.left, square.top);
    return before;
}

Picture WithMarker(Picture before, const char* marker, CPoint spot) {
    before.Paste(Resource(marker), spot.x, spot.y);
    return before;
}

std::string RedLineDifference(const Picture& actual, const Picture& without, int size, int from,
                              int to) {
    if (actual.width != without.width || actual.height != without.height) return "sizes differ";
    constexpr uint32_t kRed = Rgb(255, 0, 0);
    const CPoint a = CellCentre(size, from), b = CellCentre(size, to);
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const auto distance = [&](int x, int y) {
        // Projects the pixel onto the line; clamping t measures pixels beyond an end from that end
        // point. When both cells are the same the length is zero, and t = 0 avoids the division.
        double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double px = a.x + t * dx - x, py = a.y + t * dy - y;
        return std::sqrt(px * px + py * py);
    };
    char text[120];
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const uint32_t p = actual.At(x, y);
            const double d = distance(x, y);
            const bool onSegment = d < 0.75;
            // Pixels nearer than 0.75 must be red. From there to 3.0 a pixel may be red or
            // unchanged, which leaves room for the edge of the stroke; farther out it must be
            // unchanged.
            if ((onSegment && p != kRed) ||
                (p != without.At(x, y) && (p != kRed || d > 3.0))) {
                std::snprintf(text, sizeof text, "(%d, %d) is %06X, %.1f from the line", x, y, p, d);
                return text;
            }
        }
    }
    return "";
}

void GameTest::Start(CSize screen, const char* path, ShellShow show) {
    // Assigning the new program directly would construct it while the old one still lived. The old
    // one must also be gone before the globals are zeroed.
    program_.reset();
    ClearRulesState();
    // A fresh process names the application after its path.
    if (CWinApp* app = AfxGetApp()) app->m_pszAppName = nullptr;
    program_ = std::make_unique<HeadlessProgram>(inside::ShellSizeOf(screen), path, show);
    ASSERT_TRUE(program_->Started());
}

void GameTest::SteerReply(int userCell, int computerCell) {
    const int32_t saved = Board[userCell];
    // RandomCell has to see the board as the computer will find it, with the user's piece already
    // down.
    Board[userCell] = 1;
    bool found = false;
    // Stops at the first second that gives the wanted cell and leaves the clock there, so the real
    // reply sees the same second.
    for (std::time_t second = 1; second < 1'000'000 && !found; ++second) {
        SetClock(second);
        found = RandomCell() == computerCell;
    }
    // Restored before the assertion, because a failing ASSERT_TRUE returns at once.
    Board[userCell] = saved;
    ASSERT_TRUE(found) << "no clock second makes the computer answer " << userCell << " with "
                       << computerCell;
}

void GameTest::PlayTurn(int userCell, int computerCell) {
    // Steering comes before the click, since the reply is expected as soon as the click returns.
    if (computerCell >= 0) SteerReply(userCell, computerCell);
    ClickCell(userCell);
    EXPECT_EQ(Board[userCell], 1) << "user's cell " << userCell;
    if (computerCell >= 0) {
        EXPECT_EQ(Board[computerCell], 2) << "computer's cell " << computerCell;
    }
}

std::string GameTest::RepaintDifference() {
    const Picture before = Client();
    program_->Expose(inside::ShellRectOf(kClientRect));
    return Difference(Client(), before);
}

}  // namespace gametest
