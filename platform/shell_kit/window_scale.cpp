// The whole-number scale, and pixels enlarged to blocks.
#include "platform/shell_kit/window_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

int WholeScale(double dpi, ShellSize workArea, ShellSize fit, ShellSize frame) {
    if (!std::isfinite(dpi) || dpi <= 0) return 1;
    // The largest scale at which `fit` still fits; an empty fit asks for a pixel.
    const int most = std::min((workArea.width - frame.width) / std::max(fit.width, 1),
                              (workArea.height - frame.height) / std::max(fit.height, 1));
    const double wanted = std::floor(dpi / kUnscaledDpi + 0.5);
    const int k = wanted >= most ? most : static_cast<int>(wanted);
    return std::max(k, 1);
}

double DpiFromText(const char* text) {
    if (text == nullptr) return 0;
    char* end = nullptr;
    const double dpi = std::strtod(text, &end);
    if (end == text) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(dpi) || dpi <= 0) return 0;
    return dpi;
}

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && a < 0); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

ShellRect ClientPixelsCovering(const ShellRect& shown, int k) {
    return ShellRect{FloorDiv(shown.left, k), FloorDiv(shown.top, k), CeilDiv(shown.right, k),
                     CeilDiv(shown.bottom, k)};
}

ShellSize ClientSizeShown(ShellSize shown, int k) {
    const ShellRect covered = ClientPixelsCovering(ShellRect{0, 0, shown.width, shown.height}, k);
    return ShellSize{covered.right, covered.bottom};
}

namespace {

// Pixels enlarged at a time by EnlargeInBands: 256 KB.
constexpr size_t kBandPixels = 64 * 1024;

// One source row, each pixel k times.
void WidenRow(const uint32_t* src, int width, int k, uint32_t* out) {
    if (k == 2) {
        // The common 200 %: a pair of words at a time.
        for (int x = 0; x < width; ++x) out[2 * x] = out[2 * x + 1] = src[x];
        return;
    }
    for (int x = 0; x < width; ++x) std::fill_n(out + static_cast<size_t>(x) * k, k, src[x]);
}

}  // namespace

void EnlargePixels(const ShellPixels& pixels, const ShellRect& part, int k, uint32_t* out,
                   int outStride) {
    const int width = part.right - part.left;
    if (width <= 0 || part.bottom <= part.top) return;
    const size_t rowBytes = static_cast<size_t>(width) * k * sizeof(uint32_t);
    for (int y = part.top; y < part.bottom; ++y) {
        const uint32_t* src = pixels.pixels + static_cast<size_t>(y) * pixels.stride + part.left;
        uint32_t* first = out + static_cast<size_t>(y - part.top) * k * outStride;
        if (k == 1) {
            std::memcpy(first, src, rowBytes);
            continue;
        }
        WidenRow(src, width, k, first);
        for (int i = 1; i < k; ++i) std::memcpy(first + static_cast<size_t>(i) * outStride, first, rowBytes);
    }
}

void EnlargeInBands(const ShellPixels& pixels, const ShellRect& part, int k, EnlargedBandSink put,
                    void* context) {
    static std::vector<uint32_t> band;
    const int outWidth = (part.right - part.left) * k;
    if (outWidth <= 0 || part.bottom <= part.top) return;
    const size_t rowPixels = static_cast<size_t>(outWidth) * k;
    const int bandRows = static_cast<int>(std::max<size_t>(1, kBandPixels / rowPixels));
    for (int top = part.top; top < part.bottom; top += bandRows) {
        const ShellRect rows{part.left, top, part.right, std::min(part.bottom, top + bandRows)};
        band.resize(rowPixels * (rows.bottom - rows.top));
        EnlargePixels(pixels, rows, k, band.data(), outWidth);
        put(context, band.data(), outWidth, (rows.bottom - rows.top) * k, (top - part.top) * k);
    }
}
