// Decoding of the program's pictures: the background and one board from
// their bytes, against the floor of writing as many pixels to a new surface,
// and loading all thirteen pictures as the main window does at start-up,
// with and without asking for their pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <span>

#include "platform/window/gdi.h"
#include "platform/resources/image_decode.h"
#include "platform/resources/resources.h"
#include "view/pictures.h"

namespace {

const char* const kPictures[] = {
    PICTURE_BACKGROUND, PICTURE_BOARD3,      PICTURE_BOARD4,    PICTURE_BOARD5,   PICTURE_BUTTON,
    PICTURE_BUTTON_ON,  PICTURE_BLUE_SPRITE, PICTURE_BLUE_MASK, PICTURE_RED_SPRITE, PICTURE_RED_MASK,
    PICTURE_WINNER,     PICTURE_DRAW,        PICTURE_WINNER_ERASE,
};

void DecodeResource(benchmark::State& state, const char* name) {
    const ResourceData* r = FindResourceData(ResourceType::Bitmap, name);
    if (r == nullptr) {
        state.SkipWithError("no such bitmap resource");
        return;
    }
    int pixels = 0;
    for (auto _ : state) {
        BitmapResult decoded = DecodeBmp(std::span(r->data, r->size));
        pixels = decoded.pixels.Width() * decoded.pixels.Height();
        benchmark::DoNotOptimize(decoded.pixels.Row(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(r->size));
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(DecodeResource, background, PICTURE_BACKGROUND)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeResource, board4x4, PICTURE_BOARD4)->Unit(benchmark::kMicrosecond);

// The floor under DecodeResource: a new surface of the picture's size with
// every pixel written once, which any decoder pays for.
void FillSurface(benchmark::State& state, const char* name) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(name)) {
        state.SkipWithError("no such bitmap resource");
        return;
    }
    const CSize size = bitmap.GetBitmapDimension();
    for (auto _ : state) {
        Surface s(size.cx, size.cy);
        for (int y = 0; y < s.Height(); ++y) std::fill_n(s.Row(y), s.Width(), 0x123456u);
        benchmark::DoNotOptimize(s.Row(0));
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(size.cx) * size.cy * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(FillSurface, background, PICTURE_BACKGROUND)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FillSurface, board4x4, PICTURE_BOARD4)->Unit(benchmark::kMicrosecond);

// Loads every picture; with pixels, also asks each one for its surface.
void LoadAllPictures(benchmark::State& state, bool pixels) {
    for (auto _ : state) {
        std::unique_ptr<CBitmap> bitmaps[std::size(kPictures)];
        for (size_t i = 0; i < std::size(kPictures); ++i) {
            bitmaps[i] = std::make_unique<CBitmap>();
            if (!bitmaps[i]->LoadBitmap(kPictures[i])) state.SkipWithError("a picture did not load");
            if (pixels) benchmark::DoNotOptimize(bitmaps[i]->GetSurface()->Row(0));
        }
    }
}
BENCHMARK_CAPTURE(LoadAllPictures, load_only, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAllPictures, load_and_decode, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
