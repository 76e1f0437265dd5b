/*
 * Tests a catalogue function's flags against its intended use and returns at the first rule that
 * fails, so the order of the tests decides which number the caller gets. The panel is examined
 * last.
 */
#include "designer/model/ObjectAccessRule.h"

#include <cstdint>

#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"

namespace {

bool Has(const COneFunc& function, uint32_t flag)
{
    return (function.m_flags & flag) != 0;
}

// With features 0x00010080 the hardware kind is 2 and the variant 1: flag 0x1000 gives 3,
// otherwise a missing 0x4000 gives 7. Variants above 2 need no flag.
int PanelRule(const COnePanel& panel, const COneFunc& function)
{
    const uint32_t panelHardware = (panel.m_features >> 6) & 0x7u;
    if (panelHardware == 2 && Has(function, 0x1000))
        return 3;
    const uint32_t variant = (panel.m_features >> 16) & 0x7u;
    if ((variant == 0 && !Has(function, 0x2000)) || (variant == 1 && !Has(function, 0x4000)) ||
        (variant == 2 && !Has(function, 0x8000)))
        return 7;
    return 0;
}

}  // namespace

int GetObjectAccessRule(const COnePanel* panel, const COneFunc& function, int wantedGroup, int inputKind, int usage,
                        int hardwareKind)
{
    if (wantedGroup != -1 && wantedGroup != function.m_category)
        return 1;
    if (Has(function, 0x0008))
        return 2;
    if (Has(function, 0x0400))
        return 4;
    if (usage == 1 && !Has(function, 0x0020))
        return 5;
    if (usage != 1 && Has(function, 0x0100))
        return 6;
    if (hardwareKind == 1 && ((Has(function, 0x0080) && inputKind == 0) || (Has(function, 0x0040) && inputKind == 1)))
        return 3;
    // Without a panel the function passes on the earlier rules alone.
    if (!panel)
        return 0;
    return PanelRule(*panel, function);
}
