/*
 * Tests the rule number that GetObjectAccessRule returns for a function, an optional panel and the
 * place of use. Each RuleCase is one row of input with its expected rule, where 0 means allowed;
 * the single test body builds the function and the panel from it and compares the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "designer/model/ObjectAccessRule.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"

namespace {

// flags belong to the function and panelFeatures to the panel; the latter have no effect when
// withPanel is false, because a null panel is passed then.
struct RuleCase {
    const char* name;
    uint32_t flags;
    int wantedGroup;
    int inputKind;
    int usage;
    int hardwareKind;
    bool withPanel;
    uint32_t panelFeatures;
    int rule;
};

// Functions of category 3 that exist on variants 0 to 2 unless the case says otherwise.
constexpr uint32_t kAllVariants = 0x2000 | 0x4000 | 0x8000;
// Hardware kind 2 in the feature bits 6-8, variant 1 in bits 16-18.
constexpr uint32_t kHardware2 = 2u << 6;
// The variant is a number in its bit field, not a flag of its own: 2u << 16 is variant 2 and 3u <<
// 16 variant 3.
constexpr uint32_t kVariant1 = 1u << 16;

class ObjectAccessRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ObjectAccessRule, GivesTheFirstRuleThatForbids)
{
    const RuleCase& c = GetParam();
    COneFunc function;
    function.m_category = 3;
    function.m_flags = c.flags;
    COnePanel panel;
    panel.m_features = c.panelFeatures;
    EXPECT_EQ(GetObjectAccessRule(c.withPanel ? &panel : nullptr, function, c.wantedGroup, c.inputKind, c.usage,
                                  c.hardwareKind),
              c.rule);
}

// Cases with two possible reasons fix the order of the checks: 0x0008 with 0x0400 gives 2, not 4.
// A wanted group of -1 accepts any category, and 3 matches the function's own. The case with
// hardware kind 2 as argument and panel features 0 gives 0, so with flag 0x1000 it is the panel's
// kind that counts. The names become test names and must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectAccessRule,
    testing::Values(
        RuleCase{"Allowed", kAllVariants, -1, 0, 0, 0, true, 0, 0},
        RuleCase{"WantedGroupMatches", kAllVariants, 3, 0, 0, 0, true, 0, 0},
        RuleCase{"OtherGroup", kAllVariants, 2, 0, 0, 0, true, 0, 1},
        RuleCase{"NotForKeys", 0x0008 | kAllVariants, -1, 0, 0, 0, true, 0, 2},
        RuleCase{"NotForKeysBeforeFlag0400", 0x0008 | 0x0400, -1, 0, 0, 0, false, 0, 2},
        RuleCase{"Flag0400", 0x0400, -1, 0, 0, 0, false, 0, 4},
        RuleCase{"UsageOneWithoutFlag0020", 0, -1, 0, 1, 0, false, 0, 5},
        RuleCase{"UsageOneWithFlag0020", 0x0020 | 0x0100, -1, 0, 1, 0, false, 0, 0},
        RuleCase{"OtherUsageWithFlag0100", 0x0100, -1, 0, 2, 0, false, 0, 6},
        RuleCase{"Flag0080InputKind0Hardware1", 0x0080, -1, 0, 0, 1, false, 0, 3},
        RuleCase{"Flag0080InputKind1Hardware1", 0x0080, -1, 1, 0, 1, false, 0, 0},
        RuleCase{"Flag0040InputKind1Hardware1", 0x0040, -1, 1, 0, 1, false, 0, 3},
        RuleCase{"Flag0040InputKind1Hardware0", 0x0040, -1, 1, 0, 0, false, 0, 0},
        RuleCase{"NoPanelSkipsThePanelRules", 0x1000, -1, 0, 0, 0, false, kHardware2, 0},
        RuleCase{"PanelHardware2WithFlag1000", 0x1000 | kAllVariants, -1, 0, 0, 0, true, kHardware2, 3},
        RuleCase{"PanelHardwareIsReadFromThePanel", 0x1000 | kAllVariants, -1, 0, 0, 2, true, 0, 0},
        RuleCase{"Variant0WithoutFlag2000", 0x4000 | 0x8000, -1, 0, 0, 0, true, 0, 7},
        RuleCase{"Variant1WithoutFlag4000", 0x2000 | 0x8000, -1, 0, 0, 0, true, kVariant1, 7},
        RuleCase{"Variant1WithFlag4000", 0x4000, -1, 0, 0, 0, true, kVariant1, 0},
        RuleCase{"Variant2WithoutFlag8000", 0x2000 | 0x4000, -1, 0, 0, 0, true, 2u << 16, 7},
        RuleCase{"Variant3NeedsNoFlag", 0, -1, 0, 0, 0, true, 3u << 16, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
