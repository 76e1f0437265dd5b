#include "designer/objects/ButtonSheetRules.h"

#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"

namespace ButtonSheetRules {

SetOnlyOffer OfferSetOnly(const std::vector<int>& plcKinds)
{
    for (int kind : plcKinds)
        if (kind == kSetOnlyPlcKind)
            return {true, false};
    return {false, !plcKinds.empty()};
}

SetOnlyOffer OfferSetOnly(const CProjectData& project, const CPlcSetup* catalogue)
{
    // The lookup stops at the first PLC of the kind, so later connections are not
    // reported as unknown.
    std::vector<int> kinds;
    const auto& links = project.m_projInfo.m_links;
    for (size_t i = 0; i < links.size(); ++i) {
        if (!links[i])
            continue;
        const COnePlc* plc = catalogue ? catalogue->FindPlcById(links[i]->m_plcId, static_cast<int>(i)) : nullptr;
        kinds.push_back(plc ? plc->GetPlcKind() : 0);
        if (kinds.back() == kSetOnlyPlcKind)
            break;
    }
    return OfferSetOnly(kinds);
}

}  // namespace ButtonSheetRules
