// One turn at several screen sizes: a left click on an empty cell plays the
// user's piece and the computer's answer, evaluates both and saves. Its
// cost should not depend on the size of the screen.
#include "bench_screens.h"
#include "rules/rules.h"

namespace bench {
namespace {

// Each turn on a new game (started untimed), at the centre cell.
void BM_Turn(benchmark::State& state) {
    HeadlessProgram program(ScreenOf(state));
    CGameWnd* wnd = GameWindow();
    const int x = CellCenterX(4), y = CellCenterY(4);
    for (auto _ : state) {
        wnd->OnStart();
        TimeOnly(state, [&] { program.LeftClick(x, y); });
        if (Board[4] != 1) {
            state.SkipWithError("the click played no turn");
            break;
        }
    }
}
BENCHMARK(BM_Turn)->Apply(ScreenSizes)->UseManualTime()->MinTime(0.2);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
