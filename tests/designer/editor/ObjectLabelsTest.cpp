/*
 * Paints labels over an object on the marker-coloured page of RenderTest and reads pixels back;
 * the text builder is checked on its own, without a page. Each drawing test paints first and
 * probes afterwards, because At, Count and CountOther end the painter. A page where nothing was
 * drawn is recognised by all 200 * 200 pixels still having the marker colour.
 */
#include "designer/editor/ObjectLabels.h"

#include "RenderFixture.h"
#include "support/CaseNames.h"

namespace {

using namespace test;

const QRgb kPaleYellow = qRgb(255, 255, 200);
// An object at mask x 40 to 140, y -150 to -100: its upper edge is panel row 100.
const MaskRect kObject{40, -150, 140, -100};

TEST_F(RenderTest, LabelBoxSitsAboveTheObjectsUpperLeftCornerWithItsText)
{
    DrawLabelBox(m_dc, kObject, "Button");
    // The box ends just above the object's upper edge and starts at its left edge.
    EXPECT_EQ(At(40, 99), kBlack);
    EXPECT_EQ(At(41, 98), kPaleYellow);
    EXPECT_EQ(At(39, 98), kMarker);
    EXPECT_EQ(At(60, 100), kMarker);
    // Climbs column 41 from just inside the box to its upper frame line. That column is the margin
    // left of the text, so no letter stops the climb early. If no frame is found the loop ends at
    // row 0 and the assertion below fails.
    int upperFrameRow = 98;
    while (upperFrameRow > 0 && At(41, upperFrameRow) != kBlack)
        --upperFrameRow;
    ASSERT_GT(upperFrameRow, 70);
    // Text inside the frame, from two units in.
    EXPECT_GT(Count(QRect(42, upperFrameRow + 1, 40, 98 - upperFrameRow), kBlack), 10);
    EXPECT_EQ(Count(QRect(41, upperFrameRow + 1, 1, 98 - upperFrameRow), kBlack), 0);
    EXPECT_EQ(CountOther(QRect(0, 100, 200, 100), {kMarker}), 0);
}

TEST_F(RenderTest, LabelBoxOfAnUnnormalisedObjectIsTheSame)
{
    // Both the x pair and the y pair of kObject are swapped here, yet the same pixels must come
    // out.
    DrawLabelBox(m_dc, MaskRect{140, -100, 40, -150}, "Button");
    EXPECT_EQ(At(40, 99), kBlack);
    EXPECT_EQ(At(41, 98), kPaleYellow);
}

TEST_F(RenderTest, AnEmptyLabelDrawsNothing)
{
    std::string label;
    DrawNameLabel(m_dc, kObject, "", label, kLabelTag, 1);
    DrawNameLabel(m_dc, kObject, "", label, kLabelTargetMask, 1);
    EXPECT_EQ(Count(QRect(0, 0, 200, 200), kMarker), 200 * 200);
}

TEST_F(RenderTest, NameLabelOfAMaskShowsTheLabelItWasGiven)
{
    std::string label = "Start";
    DrawNameLabel(m_dc, kObject, "", label, kLabelTargetMask, 1);
    EXPECT_EQ(label, "Start");
    EXPECT_EQ(At(41, 98), kPaleYellow);
}

TEST_F(RenderTest, NameLabelOfAnUnknownTagShowsNothingAndStaysEmpty)
{
    std::string label;
    DrawNameLabel(m_dc, kObject, "NoSuchTag", label, kLabelTag, 1);
    EXPECT_TRUE(label.empty());
    EXPECT_EQ(Count(QRect(0, 0, 200, 200), kMarker), 200 * 200);
}

struct NameLabelCase {
    const char* name;
    std::vector<std::string> lines;
    int optionValue;
    std::string label;
};
using test::PrintTo;

class NameLabelTextTest : public ::testing::TestWithParam<NameLabelCase> {};

TEST_P(NameLabelTextTest, ComesFromTheAddressLines)
{
    const NameLabelCase& c = GetParam();
    EXPECT_EQ(BuildNameLabel("Level", c.lines, c.optionValue), c.label);
}

// Option 2 shows the name only if there is at least one address line. Of three lines the first two
// are kept, joined by a newline.
INSTANTIATE_TEST_SUITE_P(
    Lines, NameLabelTextTest,
    ::testing::Values(NameLabelCase{"NoLinesNoLabel", {}, 1, ""}, NameLabelCase{"NoLinesEvenForTheName", {}, 2, ""},
                      NameLabelCase{"OptionTwoShowsTheName", {"DB10.DBW2"}, 2, "Level"},
                      NameLabelCase{"OneLine", {"DB10.DBW2"}, 1, "DB10.DBW2"},
                      NameLabelCase{"TwoOfThreeLines", {"0=MW2", "1=MW4", "2=MW6"}, 1, "0=MW2\n1=MW4"}),
    test::CaseName);

}  // namespace
