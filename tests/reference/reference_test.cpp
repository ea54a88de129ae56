// The reference pictures: each *.events file here, replayed by the replay
// program, gives exactly the *.bmp file next to it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/resources/image_decode.h"
#include "tests/reference/replay_support.h"

namespace replaytest {
namespace {

// Turns each .events file in REFERENCE_DIR into a test of its own. The stems found here become the
// test parameters; each test decodes the stored .bmp, runs the replay program on the .events file
// into a scratch folder, decodes the result and compares the two pictures. A new pair of files
// therefore needs no change to the code.
std::vector<std::string> ReferenceNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(REFERENCE_DIR))
        if (entry.path().extension() == ".events") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

BitmapResult DecodeFile(const fs::path& path) {
    // ReadFile gives an empty string for a file it cannot open, so a missing picture reaches the
    // decoder as zero bytes.
    const std::string bytes = ReadFile(path);
    return DecodeBmp(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

class ReferencePicture : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferencePicture, ReplaysPixelForPixel) {
    const fs::path dir(REFERENCE_DIR);
    const BitmapResult expected = DecodeFile(dir / (GetParam() + ".bmp"));
    ASSERT_TRUE(expected.ok()) << GetParam() << ".bmp: " << expected.error;

    Scratch scratch;
    const fs::path out = scratch / "out.bmp";
    const RunResult run =
        RunReplay(scratch, Quote((dir / (GetParam() + ".events")).string()) + " " + Quote(out.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    const BitmapResult actual = DecodeFile(out);
    ASSERT_TRUE(actual.ok()) << actual.error;

    // Equal sizes must be established first, because the loops read both pictures at the same
    // coordinates.
    ASSERT_EQ(actual.pixels.Width(), expected.pixels.Width());
    ASSERT_EQ(actual.pixels.Height(), expected.pixels.Height());
    // The increment runs only for a differing pixel, so every difference is counted but only the
    // first, in row order, is reported.
    int differing = 0;
    for (int y = 0; y < actual.pixels.Height(); ++y)
        for (int x = 0; x < actual.pixels.Width(); ++x)
            if (actual.pixels.Pixel(x, y) != expected.pixels.Pixel(x, y) && differing++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
    EXPECT_EQ(differing, 0) << "pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReferencePicture, ::testing::ValuesIn(ReferenceNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so stems must not differ in punctuation alone.
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace replaytest
