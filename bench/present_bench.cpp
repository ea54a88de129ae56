// Presenting a turn's changes at scale 1, 2 and 3: the client pixels that
// changed, enlarged to k x k blocks, put on a real window and waited for
// until the X server has them. Also the enlargement alone, and one piece
// and the whole client for comparison. The cost should follow the changed
// pixels times k squared (the ns/px column stays flat), not the window.
// Needs an X display (bench/present.sh starts one).
// The layer's headers first: X's macros (Expose, ...) would clash with them.
#include "platform/shells/fltk/fltk_pixels.h"
#include "platform/shells/headless/headless_program.h"
#include "platform/shell_kit/window_scale.h"
#include "rules/rules.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// What changes: one piece's cell, a turn's two pieces (the centre cell and
// a corner cell, as the layer presents their bounding box), everything.
const ShellRect kParts[] = {{147, 157, 207, 217}, {87, 97, 207, 217}, {0, 0, 548, 370}};
const char* const kPartNames[] = {"piece", "turn", "client"};

// The client area after a turn on the centre cell, as the game drew it.
const ShellPixels& TurnPixels() {
    static HeadlessProgram program(ShellSize{1920, 1080});
    static const ShellPixels pixels = [] {
        program.LeftClick(CellCenterX(4), CellCenterY(4));
        return LayerClientPixels(program.MainLayerWindow());
    }();
    return pixels;
}

// Names the part and gives the screen pixels a presentation writes and the
// wall-clock nanoseconds each of them took (the X server's work included,
// which the library's own rates, reckoned in this process's CPU time, miss).
void Label(benchmark::State& state, const ShellRect& part, int k, double seconds) {
    const double px = double(part.right - part.left) * (part.bottom - part.top) * k * k;
    state.SetLabel(kPartNames[state.range(1)]);
    state.counters["px"] = px;
    if (state.iterations() > 0)
        state.counters["ns/px"] = seconds * 1e9 / (double(state.iterations()) * px);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Enlarge(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const ShellRect part = kParts[state.range(1)];
    const ShellPixels& pixels = TurnPixels();
    const int w = (part.right - part.left) * k;
    std::vector<uint32_t> out(static_cast<size_t>(w) * (part.bottom - part.top) * k);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        EnlargePixels(pixels, part, k, out.data(), w);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, part, k, Seconds(start));
}

// A window the size of the client at scale k, shown and drawn into.
class Target {
public:
    explicit Target(int k) : window_(548 * k, 370 * k, "present") {
        window_.end();
        window_.show();
        for (int i = 0; i < 100 && !window_.visible(); ++i) Fl::wait(0.02);
        window_.make_current();
    }
    bool Ready() const { return window_.visible() != 0; }

private:
    Fl_Window window_;
};

void BM_Present(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const ShellRect part = kParts[state.range(1)];
    const ShellPixels& pixels = TurnPixels();
    Target target(k);
    if (!target.Ready()) {
        state.SkipWithError("the window did not show");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawClientPixels(pixels, part, k, part.left * k, part.top * k);
        XSync(fl_display, False);
    }
    Label(state, part, k, Seconds(start));
}

void Scales(benchmark::internal::Benchmark* b) {
    b->ArgNames({"k", "part"});
    for (int part = 0; part < 3; ++part)
        for (int k = 1; k <= 3; ++k) b->Args({k, part});
}

BENCHMARK(BM_Enlarge)->Apply(Scales);
// The X server does the larger part of the work: wall-clock time.
BENCHMARK(BM_Present)->Apply(Scales)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("present_bench: cannot open the X display (bench/present.sh starts one)\n", stderr);
        return 1;
    }
    fl_open_display(display);
    Fl::visual(FL_RGB);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
