/*
 * Checks GetObjectAccessRule with a table of cases, each of which builds one function and, if
 * wanted, one panel. The result is the number of the rule that forbids the function, or 0 when it
 * may be used. Where several rules would forbid it, the case fixes which one is reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "designer/model/FunctionAccess.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"
#include "support/CaseNames.h"

namespace {

struct AccessCase {
    std::string name;
    uint32_t flags;
    int category;     // the wanted one; the function's is 3
    int inputKind;
    int maskMode;
    int hardwareKind;
    // When this is false the rule gets a null panel and panelFeatures has no effect.
    bool withPanel;
    uint32_t panelFeatures;
    int expected;
};

// Flags of a function that every panel variant offers.
constexpr uint32_t kAllVariants = (1u << 13) | (1u << 14) | (1u << 15);

// GoogleTest calls this to print a case by its name instead of as raw bytes.
void PrintTo(const AccessCase& c, std::ostream* out)
{
    *out << c.name;
}

class FunctionAccessTest : public testing::TestWithParam<AccessCase> {};

TEST_P(FunctionAccessTest, GivesTheFirstRuleThatForbids)
{
    const AccessCase& c = GetParam();
    COneFunc function;
    function.m_category = 3;
    function.m_flags = c.flags;
    COnePanel panel;
    panel.m_features = c.panelFeatures;
    EXPECT_EQ(GetObjectAccessRule(c.withPanel ? &panel : nullptr, function, c.category, c.inputKind, c.maskMode,
                                  c.hardwareKind),
              c.expected);
}

// A wanted category of -1 accepts any. Flags 0x0408 break rules 2 and 4, and 2 is expected. In the
// panel features the hardware kind starts at bit 6 and the variant at bit 16. Variants 0 to 2 need
// function bits 13 to 15: variant 2 with only bit 13 set gives rule 7, while variant 3 needs no
// bit.
INSTANTIATE_TEST_SUITE_P(
    Rules, FunctionAccessTest,
    testing::Values(
        AccessCase{"AnyCategoryNoPanel", 0, -1, 0, 0, 0, false, 0, 0},
        AccessCase{"SameCategory", 0, 3, 0, 0, 0, false, 0, 0},
        AccessCase{"OtherCategory", 0x0008, 2, 0, 0, 0, false, 0, 1},
        AccessCase{"NotForKeysBeforeBit10", 0x0008 | 0x0400, -1, 0, 0, 0, false, 0, 2},
        AccessCase{"Bit10", 0x0400, -1, 0, 0, 0, false, 0, 4},
        AccessCase{"ModeOneWithoutBit5", 0, -1, 0, 1, 0, false, 0, 5},
        AccessCase{"ModeOneWithBit5", 0x0020, -1, 0, 1, 0, false, 0, 0},
        AccessCase{"ModeTwoWithBit8", 0x0100, -1, 0, 2, 0, false, 0, 6},
        AccessCase{"ModeOneWithBit8", 0x0120, -1, 0, 1, 0, false, 0, 0},
        AccessCase{"Bit7InputZeroHardwareOne", 0x0080, -1, 0, 0, 1, false, 0, 3},
        AccessCase{"Bit7InputOne", 0x0080, -1, 1, 0, 1, false, 0, 0},
        AccessCase{"Bit6InputOneHardwareOne", 0x0040, -1, 1, 0, 1, false, 0, 3},
        AccessCase{"Bit6HardwareTwo", 0x0040, -1, 1, 0, 2, false, 0, 0},
        AccessCase{"PanelHardwareTwoBit12", 0x1000 | kAllVariants, -1, 0, 0, 0, true, 2u << 6, 3},
        AccessCase{"PanelHardwareOneBit12", 0x1000 | kAllVariants, -1, 0, 0, 0, true, 1u << 6, 0},
        AccessCase{"PanelVariantZeroWithoutBit13", 0, -1, 0, 0, 0, true, 0, 7},
        AccessCase{"PanelVariantOneWithBit14", 1u << 14, -1, 0, 0, 0, true, 1u << 16, 0},
        AccessCase{"PanelVariantTwoWithoutBit15", 1u << 13, -1, 0, 0, 0, true, 2u << 16, 7},
        AccessCase{"PanelVariantThreeNeedsNoBit", 0, -1, 0, 0, 0, true, 3u << 16, 0}),
    test::CaseName);

}  // namespace
