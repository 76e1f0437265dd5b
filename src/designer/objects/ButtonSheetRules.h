#pragma once

#include <vector>

class CPlcSetup;
class CProjectData;

// The decisions of the button sheet that need no window.
namespace ButtonSheetRules {

// The PLC kind of the catalogue that can set a bit without toggling it.
inline constexpr int kSetOnlyPlcKind = 1;

// Whether the set-only box is shown, and whether the stored set-only value is cleared.
struct SetOnlyOffer {
    bool shown = false;
    bool clear = false;
    bool operator==(const SetOnlyOffer&) const = default;
};

// From the PLC kinds of the connections' catalogue PLCs, in connection order: shown as
// soon as one is of the set-only kind; otherwise hidden, and with connections the value
// is cleared (without connections it is kept, as nothing decides against it).
SetOnlyOffer OfferSetOnly(const std::vector<int>& plcKinds);

// The same over the project's connections: each connection's PLC is looked up in the
// catalogue (an unknown one is reported with message 33044 and counts as the first
// catalogue PLC) until one of the set-only kind is found.
SetOnlyOffer OfferSetOnly(const CProjectData& project, const CPlcSetup* catalogue);

}  // namespace ButtonSheetRules
