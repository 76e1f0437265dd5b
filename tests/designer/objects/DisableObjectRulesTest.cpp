/*
 * Pins how an object's kind and current settings decide what can be disabled. A gate first sorts
 * the kinds into unchanged, enabled and refused, partly by an allow value. The rules then correct
 * the disable, hide and mode values in place and report which controls are enabled. Optional
 * settings are passed as pointers, with null for an object that lacks them; the case tables write
 * -1 for that. The last test covers the packing of two of the values into one word.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/model/ObjectKinds.h"
#include "designer/objects/DisableObjectRules.h"
#include "support/CaseNames.h"

namespace {

using DisableObjectRules::DisableGate;

struct GateCase {
    const char* name;
    int kind;
    int allow;  // -1: no allow value
    DisableGate gate;
};
using test::PrintTo;

class DisableGateTest : public testing::TestWithParam<GateCase> {};

// For value entry, bargraph and text display an allow value above 0 enables disabling, and 0 or a
// missing one refuses it. Recipe reads it the other way round: 0 enables, 1 refuses. A flag
// display is refused even with 1, and a kind outside the known ones, such as 30, is left
// unchanged.
TEST_P(DisableGateTest, KindAndGeneralValueDecide)
{
    const GateCase& c = GetParam();
    const int allow = c.allow;
    EXPECT_EQ(DisableObjectRules::GateOfKind(c.kind, c.allow < 0 ? nullptr : &allow), c.gate);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DisableGateTest,
    testing::Values(GateCase{"MaskChangeUnchanged", ObjectKind::MaskChange, -1, DisableGate::Unchanged},
                    GateCase{"ButtonUnchanged", ObjectKind::Button, -1, DisableGate::Unchanged},
                    GateCase{"SwitchUnchanged", ObjectKind::Switch, -1, DisableGate::Unchanged},
                    GateCase{"FunctionKeyUnchanged", ObjectKind::FunctionKey, -1, DisableGate::Unchanged},
                    GateCase{"HelpButtonUnchanged", ObjectKind::HelpButton, -1, DisableGate::Unchanged},
                    GateCase{"KindOutsideUnchanged", 30, -1, DisableGate::Unchanged},
                    GateCase{"ValueEntryWithFunction", ObjectKind::ValueEntry, 3, DisableGate::Enabled},
                    GateCase{"ValueEntryWithoutFunction", ObjectKind::ValueEntry, 0, DisableGate::Refused},
                    GateCase{"BargraphWithoutAllowValue", ObjectKind::Bargraph, -1, DisableGate::Refused},
                    GateCase{"BargraphWithFunction", ObjectKind::Bargraph, 1, DisableGate::Enabled},
                    GateCase{"TextDisplayWithFunction", ObjectKind::TextDisplay, 2, DisableGate::Enabled},
                    GateCase{"RecipeAllowsAtZero", ObjectKind::Recipe, 0, DisableGate::Enabled},
                    GateCase{"RecipeRefusesAtOne", ObjectKind::Recipe, 1, DisableGate::Refused},
                    GateCase{"RecipeWithoutAllowValue", ObjectKind::Recipe, -1, DisableGate::Refused},
                    GateCase{"FlagDisplayRefused", ObjectKind::FlagDisplay, 1, DisableGate::Refused},
                    GateCase{"ValueDisplayRefused", ObjectKind::ValueDisplay, -1, DisableGate::Refused},
                    GateCase{"CurveDiagramRefused", ObjectKind::CurveDiagram, -1, DisableGate::Refused},
                    GateCase{"ErrorWindowRefused", ObjectKind::ErrorWindow, -1, DisableGate::Refused},
                    GateCase{"TimeDateRefused", ObjectKind::TimeDate, -1, DisableGate::Refused},
                    GateCase{"HelpWindowRefused", ObjectKind::HelpWindow, -1, DisableGate::Refused}),
    test::CaseName);

struct RuleCase {
    const char* name;
    int kind;
    int frameStyle;   // -1: no frame style
    int displayMode;  // -1: no display mode
    DisableObjectRules::Values before;
    // Equal to the values before if the rules accept them; otherwise the mode falls back to 0.
    DisableObjectRules::Values after;
    bool colourModes;
    bool sunkenFrame;
    bool colour;
};

class DisableRulesTest : public testing::TestWithParam<RuleCase> {};

TEST_P(DisableRulesTest, ValuesAndEnabling)
{
    const RuleCase& c = GetParam();
    const int frame = c.frameStyle;
    const int display = c.displayMode;
    // Apply corrects the values in place, so it works on a copy and the originals stay available
    // for the comparison at the end.
    DisableObjectRules::Values values = c.before;
    // No allow value is passed: the kinds in these cases are either unchanged by the gate or
    // refused without one.
    const DisableObjectRules::Enabling enabling = DisableObjectRules::Apply(
        {c.kind, nullptr, c.frameStyle < 0 ? nullptr : &frame, c.displayMode < 0 ? nullptr : &display}, values);
    EXPECT_EQ(values.disable, c.after.disable);
    EXPECT_EQ(values.hide, c.after.hide);
    EXPECT_EQ(values.mode, c.after.mode);
    EXPECT_EQ(enabling.colourModes, c.colourModes);
    EXPECT_EQ(enabling.sunkenFrame, c.sunkenFrame);
    EXPECT_EQ(enabling.colour, c.colour);
    // A changed hide value isn't part of this comparison, and the separate check above expects the
    // hide value to stay as it was.
    const bool changed = values.disable != c.before.disable || values.mode != c.before.mode;
    EXPECT_EQ(enabling.changed, changed);
}

// Mode 2 needs frame style 0: with style 1 it becomes 0 and the sunken frame is no longer offered.
// Display modes 3 and 4 rule out the colour modes, so modes 1 and 5 become 0 there. The colour
// itself is enabled in modes 1 and 3 but not in 2. A value display goes from {1, 1, 1} to {0, 1,
// 0}: disable and mode are reset, hide survives.
INSTANTIATE_TEST_SUITE_P(
    Rules, DisableRulesTest,
    testing::Values(
        RuleCase{"ButtonColourMode", ObjectKind::Button, 0, 0, {1, 0, 3}, {1, 0, 3}, true, true, true},
        RuleCase{"ButtonSunkenFrameOnFrameZero", ObjectKind::Button, 0, 0, {1, 0, 2}, {1, 0, 2}, true, true, false},
        RuleCase{"FramedOtherwiseLosesSunkenFrame", ObjectKind::Button, 1, 0, {1, 0, 2}, {1, 0, 0}, true, false,
                 false},
        RuleCase{"DisplayModeThreeDropsColourMode", ObjectKind::Button, 0, 3, {1, 0, 1}, {1, 0, 0}, false, true,
                 false},
        RuleCase{"DisplayModeFourDropsPattern", ObjectKind::Button, 0, 4, {1, 0, 5}, {1, 0, 0}, false, true, false},
        RuleCase{"WithoutDisableNoColourMode", ObjectKind::Button, 0, 0, {0, 1, 4}, {0, 1, 0}, false, false, false},
        RuleCase{"WithoutDisplayModeColourFollowsTheBox", ObjectKind::MaskChange, -1, -1, {1, 0, 1}, {1, 0, 1},
                 true, false, true},
        RuleCase{"WithoutFrameStyleNoSunkenFrame", ObjectKind::MaskChange, -1, -1, {1, 0, 2}, {1, 0, 2}, true,
                 false, false},
        RuleCase{"ValueDisplayIsNeverDisabled", ObjectKind::ValueDisplay, 0, -1, {1, 1, 1}, {0, 1, 0}, false,
                 false, false}),
    test::CaseName);

// The two values don't overlap, so both set give 1 + 2 = 3 and each can be read back from its own
// bit.
TEST(DisableValuesWordTest, DisableValueIsBitZeroAndVisibilityValueBitOne)
{
    EXPECT_EQ(DisableObjectRules::ValuesWord(0, 0), 0);
    EXPECT_EQ(DisableObjectRules::ValuesWord(1, 0), 1);
    EXPECT_EQ(DisableObjectRules::ValuesWord(0, 1), 2);
    EXPECT_EQ(DisableObjectRules::ValuesWord(1, 1), 3);
}

}  // namespace
