#include "designer/model/FunctionAccess.h"

#include <cstdint>

#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"

namespace {

bool Flag(const COneFunc& function, int bit)
{
    return (function.m_flags & (1u << bit)) != 0;
}

uint32_t PanelBits(const COnePanel& panel, int first, int count)
{
    return (panel.m_features >> first) & ((1u << count) - 1);
}

// Rule 3 without a panel: the functions a touch-less or key-less small panel cannot run.
bool InputForbids(const COneFunc& function, int inputKind, int hardwareKind)
{
    if (hardwareKind != 1)
        return false;
    return (Flag(function, 7) && inputKind == 0) || (Flag(function, 6) && inputKind == 1);
}

// Rule 7: the variant of the panel names the flag bit 13, 14 or 15 the function must have.
bool VariantForbids(const COneFunc& function, const COnePanel& panel)
{
    const uint32_t variant = PanelBits(panel, 16, 3);
    return variant <= 2 && !Flag(function, 13 + static_cast<int>(variant));
}

}  // namespace

int GetObjectAccessRule(const COnePanel* panel, const COneFunc& function, int category, int inputKind,
                        int maskMode, int hardwareKind)
{
    if (category != -1 && category != function.m_category)
        return 1;
    if (Flag(function, 3))
        return 2;
    if (Flag(function, 10))
        return 4;
    if (maskMode == 1 && !Flag(function, 5))
        return 5;
    if (maskMode != 1 && Flag(function, 8))
        return 6;
    if (InputForbids(function, inputKind, hardwareKind))
        return 3;
    if (!panel)
        return 0;
    if (PanelBits(*panel, 6, 3) == 2 && Flag(function, 12))
        return 3;
    if (VariantForbids(function, *panel))
        return 7;
    return 0;
}
