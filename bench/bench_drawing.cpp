// The main window's drawing surface at several screen sizes: the save after
// a small drawing and after none, a save of everything, a full repaint, a
// new game, and the memory the screen-sized saved picture really takes.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bench_screens.h"
#include "rules/rules.h"
#include "view/layout.h"
#include "view/pictures.h"

namespace bench {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// ---- Memory --------------------------------------------------------------

struct Range {
    uintptr_t lo, hi;
};

// The process's mappings, in address order.
std::vector<Range> Mappings() {
    std::vector<Range> ranges;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t dash = line.find('-');
        const size_t space = line.find(' ', dash);
        if (dash == std::string::npos || space == std::string::npos) continue;
        ranges.push_back({std::stoull(line.substr(0, dash), nullptr, 16),
                          std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16)});
    }
    return ranges;
}

// Address ranges in after that were not mapped in before.
std::vector<Range> NewRanges(const std::vector<Range>& before, const std::vector<Range>& after) {
    std::vector<Range> fresh;
    for (Range r : after) {
        for (const Range& b : before) {
            if (b.hi <= r.lo || b.lo >= r.hi) continue;
            if (b.lo > r.lo) fresh.push_back({r.lo, b.lo});
            r.lo = std::min(b.hi, r.hi);
            if (r.lo >= r.hi) break;
        }
        if (r.lo < r.hi) fresh.push_back(r);
    }
    return fresh;
}

size_t Bytes(const std::vector<Range>& ranges) {
    size_t total = 0;
    for (const Range& r : ranges) total += r.hi - r.lo;
    return total;
}

// Bytes of the ranges that are in memory now (the kernel's page residency).
size_t ResidentBytes(const std::vector<Range>& ranges) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t resident = 0;
    std::vector<unsigned char> pages;
    for (const Range& r : ranges) {
        pages.assign((r.hi - r.lo + page - 1) / page, 0);
        if (mincore(reinterpret_cast<void*>(r.lo), r.hi - r.lo, pages.data()) != 0) continue;
        for (unsigned char p : pages) resident += (p & 1) ? page : 0;
    }
    return resident;
}

// Resident set size of the process, from /proc/self/statm.
size_t ResidentSetBytes() {
    size_t size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What starting the program (main window, pictures, first set-up and save)
// adds to the process: address space, the part of it in memory, and the
// growth of the resident set. The saved picture alone is w x h x 4 bytes;
// only its rows under the client area are ever written.
void BM_WindowMemory(benchmark::State& state) {
    { HeadlessProgram warmUp(ScreenOf(state)); }  // first-time code and heap
    size_t mapped = 0, resident = 0, rssGrowth = 0;
    for (auto _ : state) {
        const std::vector<Range> before = Mappings();
        const size_t rssBefore = ResidentSetBytes();
        HeadlessProgram program(ScreenOf(state));
        const std::vector<Range> fresh = NewRanges(before, Mappings());
        mapped = Bytes(fresh);
        resident = ResidentBytes(fresh);
        rssGrowth = ResidentSetBytes() - rssBefore;
    }
    state.counters["saved_MiB"] = static_cast<double>(ScreenOf(state).width) * ScreenOf(state).height * 4 / kMiB;
    state.counters["new_mapped_MiB"] = mapped / kMiB;
    state.counters["new_resident_MiB"] = resident / kMiB;
    state.counters["rss_growth_MiB"] = rssGrowth / kMiB;
}
BENCHMARK(BM_WindowMemory)->Apply(ScreenSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Time ----------------------------------------------------------------

// The program started and set up, with the client area's rectangle.
struct Running {
    explicit Running(const benchmark::State& state)
        : program(ScreenOf(state)), wnd(GameWindow()), client{0, 0, program.Client().width, program.Client().height} {}
    HeadlessProgram program;
    CGameWnd* wnd;
    ShellRect client;
};

void BM_SaveAfterNothing(benchmark::State& state) {
    Running r(state);
    for (auto _ : state) r.wnd->SaveScreen();
}
BENCHMARK(BM_SaveAfterNothing)->Apply(ScreenSizes)->MinTime(0.2);

// One piece drawn between saves; only the save is timed.
void BM_SaveAfterOnePiece(benchmark::State& state) {
    Running r(state);
    CBitmap sprite, mask;
    sprite.LoadBitmap(PICTURE_BLUE_SPRITE);
    mask.LoadBitmap(PICTURE_BLUE_MASK);
    for (auto _ : state) {
        r.wnd->DrawSprite(&sprite, &mask, CellLeft(4), CellTop(4), PIECE_SIZE, PIECE_SIZE);
        TimeOnly(state, [&] { r.wnd->SaveScreen(); });
    }
}
BENCHMARK(BM_SaveAfterOnePiece)->Apply(ScreenSizes)->UseManualTime()->MinTime(0.2);

// The save when the whole client area changed: a full repaint (untimed)
// writes every pixel of the window, so the save copies all of them.
void BM_SaveAfterFullRepaint(benchmark::State& state) {
    Running r(state);
    for (auto _ : state) {
        r.program.Expose(r.client);
        TimeOnly(state, [&] { r.wnd->SaveScreen(); });
    }
}
BENCHMARK(BM_SaveAfterFullRepaint)->Apply(ScreenSizes)->UseManualTime()->MinTime(0.2);

// The whole client area uncovered and painted back from the saved picture.
void BM_FullRepaint(benchmark::State& state) {
    Running r(state);
    for (auto _ : state) r.program.Expose(r.client);
}
BENCHMARK(BM_FullRepaint)->Apply(ScreenSizes)->MinTime(0.2);

// A new game: markers erased, the board drawn, the save.
void BM_OnStart(benchmark::State& state) {
    Running r(state);
    for (auto _ : state) r.wnd->OnStart();
}
BENCHMARK(BM_OnStart)->Apply(ScreenSizes)->MinTime(0.2);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
