/*
 * Lists the masks a mask change object may lead to, finds the entry for its present target and
 * converts the choice back into a stored number. The names are built first, because
 * TargetSelection returns an index into them and BeepsForTarget judges that index.
 */
#include "designer/objects/MaskChangeSheetRules.h"

#include <algorithm>

namespace MaskChangeSheetRules {

std::vector<std::string> TargetMaskNames(const MaskList& masks, int ownMaskNumber)
{
    std::string ownName;
    const bool ownListed = GetMaskNameByNumber(masks, &ownName, ownMaskNumber);
    std::vector<std::string> names;
    for (const auto& mask : masks)
        if (mask && mask->m_mode == 0)
            names.push_back(mask->m_fileName);
    if (ownListed) {
        const auto own = std::find(names.begin(), names.end(), ownName);
        // The object's own mask may have another mode and then is not among the names.
        if (own != names.end())
            names.erase(own);
    }
    return names;
}

int TargetSelection(const std::vector<std::string>& names, const std::string& targetName, bool inDirectory)
{
    if (!inDirectory || targetName.empty())
        return -1;
    const auto entry = std::find(names.begin(), names.end(), targetName);
    return entry == names.end() ? -1 : static_cast<int>(entry - names.begin());
}

bool BeepsForTarget(int selection, int32_t targetMask)
{
    return selection < 0 && targetMask != kNewTarget;
}

int32_t StoredTarget(bool found, int number)
{
    if (!found)
        return kNoMask;
    // The detour through 16 unsigned bits turns 65537 into 1.
    return static_cast<int32_t>(static_cast<uint16_t>(number));
}

}  // namespace MaskChangeSheetRules
