/*
 * Tests a function's flags against the object's category, input kind, mask mode and panel, and
 * returns the number of the first rule that forbids it. The tests need no state, and those that
 * need a panel come last.
 */
#include "designer/model/FunctionAccess.h"

#include <cstdint>

#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"

namespace {

uint32_t PanelBits(const COnePanel& panel, int first, int count)
{
    return (panel.m_features >> first) & ((1u << count) - 1);
}

// Rule 3 without a panel: the functions a touch-less or key-less small panel cannot run.
bool InputForbids(const COneFunc& function, int inputKind, int hardwareKind)
{
    if (hardwareKind != 1)
        return false;
    return (function.HasFlag(1u << 7) && inputKind == 0) || (function.HasFlag(1u << 6) && inputKind == 1);
}

// Rule 7: the variant of the panel names the flag bit 13, 14 or 15 the function must have.
bool VariantForbids(const COneFunc& function, const COnePanel& panel)
{
    // Feature word 0x20000 gives variant 2, so flag bit 15 is needed. Variants 3 to 7 forbid
    // nothing.
    const uint32_t variant = PanelBits(panel, 16, 3);
    return variant <= 2 && !function.HasFlag(1u << (COneFunc::kVariantShift + static_cast<int>(variant)));
}

}  // namespace

int GetObjectAccessRule(const COnePanel* panel, const COneFunc& function, int category, int inputKind,
                        int maskMode, int hardwareKind)
{
    // The order of the tests decides which number is reported: a function with both kNotForKeys
    // and bit 10 gives 2, not 4.
    if (category != -1 && category != function.m_category)
        return 1;
    if (function.HasFlag(COneFunc::kNotForKeys))
        return 2;
    if (function.HasFlag(1u << 10))
        return 4;
    if (maskMode == 1 && !function.HasFlag(COneFunc::kAllowedInMode1))
        return 5;
    if (maskMode != 1 && function.HasFlag(COneFunc::kOnlyInMode1))
        return 6;
    if (InputForbids(function, inputKind, hardwareKind))
        return 3;
    // Without a panel the remaining rules cannot be tested and count as met.
    if (!panel)
        return 0;
    if (PanelBits(*panel, 6, 3) == 2 && function.HasFlag(1u << 12))
        return 3;
    if (VariantForbids(function, *panel))
        return 7;
    return 0;
}
