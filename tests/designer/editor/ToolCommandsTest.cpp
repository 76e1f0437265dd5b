/*
 * Checks how tool command ids and object kinds translate into each other and which kinds may be
 * drawn in each of the three mask modes. Each row of the table is looked up in both directions, so
 * the two translations cannot drift apart for a listed tool without a failure here.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/editor/DrawRect.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/ToolCommands.h"
#include "support/CaseNames.h"

namespace test {
namespace {

struct ToolCommandCase {
    const char* name;
    int id;
    int kind;
    bool mode0;
    bool mode1;
    bool mode2;
};
using test::PrintTo;

class ToolCommandTest : public ::testing::TestWithParam<ToolCommandCase> {};

TEST_P(ToolCommandTest, EachCommandChoosesItsKindWhereTheMaskModeAllowsIt)
{
    const ToolCommandCase& c = GetParam();
    EXPECT_EQ(ToolKindOfCommand(c.id), c.kind);
    EXPECT_EQ(ToolCommandOfKind(c.kind), c.id);
    EXPECT_EQ(IsToolEnabled(c.kind, 0), c.mode0);
    EXPECT_EQ(IsToolEnabled(c.kind, 1), c.mode1);
    EXPECT_EQ(IsToolEnabled(c.kind, 2), c.mode2);
}

// The ids do not run in step with the kinds: kind 18 has 32844 and kind 19 has 32843, so a kind
// cannot be had by subtracting a base. Mode 0 allows every kind, mode 1 only 0 to 8 and 18, and
// mode 2 all but 17, 19 and 23.
INSTANTIATE_TEST_SUITE_P(
    Commands, ToolCommandTest,
    ::testing::Values(ToolCommandCase{"Select", 32770, 0, true, true, true},
                      ToolCommandCase{"AreaSelect", 32912, 1, true, true, true},
                      ToolCommandCase{"Text", 32776, 2, true, true, true},
                      ToolCommandCase{"Line", 32777, 3, true, true, true},
                      ToolCommandCase{"Rectangle", 32831, 4, true, true, true},
                      ToolCommandCase{"RoundedRectangle", 32794, 5, true, true, true},
                      ToolCommandCase{"Ellipse", 32820, 6, true, true, true},
                      ToolCommandCase{"Polygon", 32801, 7, true, true, true},
                      ToolCommandCase{"Bitmap", 32855, 8, true, true, true},
                      ToolCommandCase{"MaskChange", 32834, 9, true, false, true},
                      ToolCommandCase{"Button", 32835, 10, true, false, true},
                      ToolCommandCase{"Switch", 32836, 11, true, false, true},
                      ToolCommandCase{"FlagDisplay", 32837, 12, true, false, true},
                      ToolCommandCase{"ValueDisplay", 32838, 13, true, false, true},
                      ToolCommandCase{"ValueEntry", 32839, 14, true, false, true},
                      ToolCommandCase{"Bargraph", 32840, 15, true, false, true},
                      ToolCommandCase{"CurveDiagram", 32841, 16, true, false, true},
                      ToolCommandCase{"Recipe", 32842, 17, true, false, false},
                      ToolCommandCase{"FunctionKey", 32844, 18, true, true, true},
                      ToolCommandCase{"ErrorWindow", 32843, 19, true, false, false},
                      ToolCommandCase{"TextDisplay", 32845, 20, true, false, true},
                      ToolCommandCase{"TimeDate", 32846, 21, true, false, true},
                      ToolCommandCase{"HelpButton", 32875, 22, true, false, true},
                      ToolCommandCase{"HelpWindow", 32876, 23, true, false, false}),
    test::CaseName);

TEST(ToolCommandsTest, OtherIdsAndKindsHaveNoTool)
{
    // No tool is -1 here because 0 is already the kind of Select; in the other direction 0 is free
    // to mean no command.
    EXPECT_EQ(ToolKindOfCommand(32771), -1);
    EXPECT_EQ(ToolKindOfCommand(0), -1);
    // One past the last kind, 23.
    EXPECT_EQ(ToolCommandOfKind(24), 0);
    EXPECT_EQ(ToolCommandOfKind(-1), 0);
    EXPECT_FALSE(IsToolEnabled(24, 0));
    EXPECT_FALSE(IsToolEnabled(-1, 0));
}

TEST(ToolCommandsTest, ACurveDiagramCanBePastedOnAMaskOfMode1ThoughNotDrawnThere)
{
    const CDrawRect curve(MaskRect{0, 0, 100, -100}, 16);
    std::string message;
    // The result 1 accepts the object in mode 1, while the table above has kind 16 switched off
    // for drawing there. The two rules are separate, and bringing one into line with the other
    // would break this test.
    EXPECT_EQ(CheckObjectReference(1, curve, nullptr, &message), 1);
    EXPECT_FALSE(IsToolEnabled(16, 1));
}

}  // namespace
}  // namespace test
