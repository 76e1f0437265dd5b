#include <gtest/gtest.h>

#include "designer/app/PreviewFit.h"
#include "support/CaseNames.h"

namespace {

struct FitCase {
    PreviewRect content;
    int pictureWidth;
    int pictureHeight;
    PreviewRect fitted;
};

// The picture's size and the content rectangle, which tell the cases apart.
std::string CaseName(const FitCase& c)
{
    const PreviewRect& r = c.content;
    return "Picture" + test::NamePart(c.pictureWidth) + "x" + test::NamePart(c.pictureHeight) + "In" +
           test::NamePart(r.width) + "x" + test::NamePart(r.height) + "At" + test::NamePart(r.left) + "_" +
           test::NamePart(r.top);
}

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << CaseName(c);
}

class PreviewFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PreviewFitTest, KeepsTheAspectRatioAndCentres)
{
    const FitCase& c = GetParam();
    const PreviewRect fitted = FitPreviewPicture(c.content, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(fitted.left, c.fitted.left);
    EXPECT_EQ(fitted.top, c.fitted.top);
    EXPECT_EQ(fitted.width, c.fitted.width);
    EXPECT_EQ(fitted.height, c.fitted.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewFitTest,
    ::testing::Values(
        // Wide picture: the width fills, centred vertically.
        FitCase{{0, 0, 100, 100}, 200, 100, {0, 25, 100, 50}},
        // Tall picture: the height fills, centred horizontally.
        FitCase{{0, 0, 100, 100}, 100, 200, {25, 0, 50, 100}},
        // Equal ratios take the height branch; the offset of the content is kept.
        FitCase{{2, 3, 100, 50}, 20, 10, {2, 3, 100, 50}},
        // Small pictures are enlarged; integer results.
        FitCase{{2, 2, 96, 60}, 7, 3, {2, 11, 96, 41}}, FitCase{{0, 0, 10, 10}, 3, 7, {3, 0, 4, 10}},
        // Nothing to draw.
        FitCase{{5, 6, 100, 100}, 0, 10, {5, 6, 0, 0}}, FitCase{{5, 6, 0, 100}, 10, 10, {5, 6, 0, 0}}),
    [](const auto& info) { return CaseName(info.param); });

}  // namespace
