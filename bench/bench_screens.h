// What the benchmarks share: the screen sizes they run at, the game's main
// window on a headless program, and a clock for timing one step of a loop.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/shells/headless/headless_program.h"
#include "platform/window/winapp.h"
#include "view/game_wnd.h"

namespace bench {

// Width and height of the screen as the benchmark's two arguments.
inline void ScreenSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});
}

inline ShellSize ScreenOf(const benchmark::State& state) {
    return ShellSize{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The running program's main window (one program runs at a time).
inline CGameWnd* GameWindow() { return static_cast<CGameWnd*>(AfxGetApp()->m_pMainWnd); }

// Runs step and reports its time alone as the iteration's time.
template <typename Step>
void TimeOnly(benchmark::State& state, Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

}  // namespace bench
