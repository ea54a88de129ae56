// The whole-number scale a shell shows a program at, the dpi as desktops
// write it, and pixels enlarged to k x k blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/shell_kit/window_scale.h"

namespace platform_test {
namespace {

TEST(WholeScale, RoundsTheDpiAndLowersItUntilTheWindowFits) {
    struct Case {
        double dpi;
        ShellSize work, fit;
        int scale;
    };
    const ShellSize hd{1920, 1080}, uhd{3840, 2160}, xga{1024, 768}, game{560, 420};
    const Case cases[] = {
        {96, hd, kSmallestDesktop, 1},
        {192, hd, kSmallestDesktop, 2},
        {143.9, hd, kSmallestDesktop, 1},  // 150 % is the first to round up
        {144, hd, kSmallestDesktop, 2},
        {168, hd, kSmallestDesktop, 2},
        {288, uhd, kSmallestDesktop, 3},
        {288, hd, kSmallestDesktop, 2},    // 3x would not fit: the next that does
        {192, xga, kSmallestDesktop, 1},
        {1e300, uhd, kSmallestDesktop, 4}, // absurd settings end at the fit
        {192, hd, game, 2},
        {192, xga, game, 1},
        {192, {1120, 840}, game, 2},       // exactly fits
        {192, {1119, 840}, game, 1},
        {192, {1120, 839}, game, 1},
        {192, {0, 0}, game, 1},            // no work area known
        {192, {10, 10}, {0, 0}, 2},        // an empty window asks for a pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeScale(c.dpi, c.work, c.fit), c.scale)
            << c.dpi << " dpi, " << c.work.width << "x" << c.work.height << ", fit " << c.fit.width
            << "x" << c.fit.height;
}

// The frame is drawn at the dpi, not enlarged with the picture: at 1000
// dpi on 1280 x 1024 the 2x game with its 30 x 314 frame is 1126 x 1054,
// too tall, so it is 1x. A frame larger than the work area leaves 1.
TEST(WholeScale, TheFrameAtTheDpiCountsOnceInTheFit) {
    struct Case {
        double dpi;
        ShellSize work, fit, frame;
        int scale;
    };
    const ShellSize sxga{1280, 1024}, hd{1920, 1080}, client{548, 370};
    const Case cases[] = {
        {1000, sxga, client, {30, 314}, 1},
        {1000, sxga, client, {30, 0}, 2},
        {192, hd, client, {16, 59}, 2},
        {288, hd, client, {24, 88}, 2},
        {192, {1096 + 16, 740 + 59}, client, {16, 59}, 2},  // exactly fits
        {192, {1096 + 16, 740 + 58}, client, {16, 59}, 1},
        {192, {1095 + 16, 740 + 59}, client, {16, 59}, 1},
        {1000, sxga, client, {2000, 2000}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeScale(c.dpi, c.work, c.fit, c.frame), c.scale)
            << c.dpi << " dpi, " << c.work.width << "x" << c.work.height << ", frame " << c.frame.width
            << "x" << c.frame.height;
}

TEST(WholeScale, ADpiThatIsNoPositiveNumberIsScaleOne) {
    const double dpis[] = {0, -192, std::nan(""), std::numeric_limits<double>::infinity()};
    for (double dpi : dpis) EXPECT_EQ(WholeScale(dpi, ShellSize{3840, 2160}, kSmallestDesktop), 1) << dpi;
}

TEST(DpiFromText, TakesAPositiveNumberAndNothingElse) {
    struct Case {
        const char* text;
        double dpi;
    };
    const Case cases[] = {{"192", 192},  {"96.0", 96}, {" 144 ", 144}, {"120\t", 120},
                          {"", 0},       {"abc", 0},   {"192dpi", 0},  {"-96", 0},
                          {"0", 0},      {"nan", 0},   {"inf", 0},     {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DpiFromText(c.text), c.dpi) << (c.text ? c.text : "(null)");
}

TEST(EnlargePixels, EveryPixelBecomesAKByKBlockAndNothingElseIsWritten) {
    constexpr int kStride = 5;
    std::vector<uint32_t> src(kStride * 3);
    for (size_t i = 0; i < src.size(); ++i) src[i] = 0x010000u * static_cast<uint32_t>(i + 1);
    const ShellPixels pixels{src.data(), 4, 3, kStride};
    const ShellRect part{1, 1, 4, 3};  // 3 x 2, away from the corner
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    for (int k : {1, 2, 3, 4}) {
        SCOPED_TRACE(k);
        const int outW = 3 * k, outH = 2 * k, outStride = outW + 2;
        std::vector<uint32_t> out(static_cast<size_t>(outStride) * outH, kUntouched);
        EnlargePixels(pixels, part, k, out.data(), outStride);
        for (int y = 0; y < outH; ++y)
            for (int x = 0; x < outStride; ++x) {
                const uint32_t want = x < outW ? src[(1 + y / k) * kStride + 1 + x / k] : kUntouched;
                ASSERT_EQ(out[static_cast<size_t>(y) * outStride + x], want) << x << ", " << y;
            }
    }
}

TEST(ClientPixelsCovering, DividesPointsDownAndRectanglesOutward) {
    struct Case {
        int a, b, floor, ceil;
    };
    const Case divisions[] = {{0, 2, 0, 0},   {3, 2, 1, 2},   {4, 2, 2, 2},   {-1, 2, -1, 0},
                              {-2, 2, -1, -1}, {-3, 2, -2, -1}, {5, 1, 5, 5},  {-7, 3, -3, -2}};
    for (const Case& c : divisions) {
        EXPECT_EQ(FloorDiv(c.a, c.b), c.floor) << c.a << " / " << c.b;
        EXPECT_EQ(CeilDiv(c.a, c.b), c.ceil) << c.a << " / " << c.b;
    }
    struct Rect {
        ShellRect shown;
        int k;
        ShellRect client;
    };
    const Rect rects[] = {
        {{0, 0, 1096, 740}, 2, {0, 0, 548, 370}},   // the whole client at 2x
        {{3, 5, 4, 6}, 2, {1, 2, 2, 3}},            // one screen pixel: its client pixel
        {{1, 1, 5, 5}, 2, {0, 0, 3, 3}},            // blocks partly inside count whole
        {{-3, -1, 2, 2}, 3, {-1, -1, 1, 1}},        // a drag beyond the corner
        {{7, 8, 9, 10}, 1, {7, 8, 9, 10}},          // 1x is the identity
    };
    for (const Rect& r : rects) {
        const ShellRect c = ClientPixelsCovering(r.shown, r.k);
        EXPECT_EQ((std::vector<int>{c.left, c.top, c.right, c.bottom}),
                  (std::vector<int>{r.client.left, r.client.top, r.client.right, r.client.bottom}))
            << r.shown.left << "," << r.shown.top << "," << r.shown.right << "," << r.shown.bottom
            << " at " << r.k;
    }
    // A client area of an odd size holds the half-shown pixel too.
    const ShellSize client = ClientSizeShown(ShellSize{401, 351}, 2);
    EXPECT_EQ((std::vector<int>{client.width, client.height}), (std::vector<int>{201, 176}));
}

// The bands, put back at their places, are the part enlarged in one go,
// whether it takes one band or several and however the last one ends.
TEST(EnlargeInBands, TheBandsTogetherAreThePartEnlarged) {
    constexpr int kWidth = 300, kHeight = 200;
    std::vector<uint32_t> src(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const ShellPixels pixels{src.data(), kWidth, kHeight, kWidth};
    struct Collected {
        std::vector<uint32_t> image;
        int width = 0;
        int k = 1;
        int nextTop = 0;
        int bands = 0;
    };
    const ShellRect parts[] = {{10, 20, 13, 22}, {0, 0, kWidth, kHeight}, {5, 7, 205, 110}};
    for (const ShellRect& part : parts)
        for (int k : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "k " << k << ", part " << part.right - part.left << "x"
                                            << part.bottom - part.top);
            const int outW = (part.right - part.left) * k, outH = (part.bottom - part.top) * k;
            Collected got;
            got.image.assign(static_cast<size_t>(outW) * outH, 0xDEADBEEF);
            got.width = outW;
            got.k = k;
            EnlargeInBands(
                pixels, part, k,
                [](void* context, const uint32_t* band, int width, int height, int top) {
                    auto* c = static_cast<Collected*>(context);
                    ASSERT_EQ(width, c->width);
                    ASSERT_EQ(top, c->nextTop) << "bands in order, none missing";
                    ASSERT_EQ(height % c->k, 0) << "whole source rows";
                    std::copy(band, band + static_cast<size_t>(width) * height,
                              c->image.begin() + static_cast<ptrdiff_t>(top) * width);
                    c->nextTop = top + height;
                    ++c->bands;
                },
                &got);
            EXPECT_EQ(got.nextTop, outH);
            std::vector<uint32_t> want(static_cast<size_t>(outW) * outH);
            EnlargePixels(pixels, part, k, want.data(), outW);
            EXPECT_TRUE(got.image == want);
            if (outW * outH > 64 * 1024) {
                EXPECT_GT(got.bands, 1) << "a large part comes in bands";
            }
        }
}

}  // namespace
}  // namespace platform_test
