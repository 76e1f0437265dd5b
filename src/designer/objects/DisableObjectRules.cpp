/*
 * Decides which settings of a condition page are allowed and corrects values that are not. Apply
 * runs the steps in a fixed order: the kind's gate may clear the disable value, then the
 * presentation mode is checked against the result, and only then are the enable flags for the
 * controls derived. The inputs are only read, while the values are changed in place.
 */
#include "designer/objects/DisableObjectRules.h"

#include "designer/model/ObjectKinds.h"

namespace DisableObjectRules {

DisableGate GateOfKind(int kind, const int* allow)
{
    switch (kind) {
    case ObjectKind::ValueEntry:
    case ObjectKind::Bargraph:
    case ObjectKind::TextDisplay:
        // A missing value refuses the condition, just as 0 does.
        return allow && *allow != 0 ? DisableGate::Enabled : DisableGate::Refused;
    case ObjectKind::Recipe:
        // The recipe's value says when it may not be disabled.
        return allow && *allow == 0 ? DisableGate::Enabled : DisableGate::Refused;
    case ObjectKind::FlagDisplay:
    case ObjectKind::ValueDisplay:
    case ObjectKind::CurveDiagram:
    case ObjectKind::ErrorWindow:
    case ObjectKind::TimeDate:
    case ObjectKind::HelpWindow:
        return DisableGate::Refused;
    default:
        return DisableGate::Unchanged;
    }
}

bool UsesColour(int mode)
{
    return mode == 1 || (mode >= 3 && mode < kModeCount);
}

namespace {

bool ColourModesAllowed(const Inputs& inputs, const Values& values)
{
    if (!values.disable)
        return false;
    // A missing display mode does not restrict the colour modes.
    return !inputs.displayMode || (*inputs.displayMode != 3 && *inputs.displayMode != 4);
}

void SetMode(Values& values, int mode, Enabling& enabling)
{
    // Only a real difference sets the flag, so applying the rules to values that already comply
    // reports no change.
    if (values.mode != mode) {
        values.mode = mode;
        enabling.changed = true;
    }
}

}  // namespace

Enabling Apply(const Inputs& inputs, Values& values)
{
    Enabling enabling;
    const DisableGate gate = GateOfKind(inputs.kind, inputs.allow);
    enabling.disableBox = gate != DisableGate::Refused;
    if (gate == DisableGate::Refused && values.disable) {
        values.disable = 0;
        enabling.changed = true;
    }
    // This must follow the gate: a refused kind with disable 1 and mode 4 ends with disable 0 and
    // mode 0 in one pass.
    enabling.colourModes = ColourModesAllowed(inputs, values);
    if (!enabling.colourModes && UsesColour(values.mode))
        SetMode(values, kModeUnchanged, enabling);
    // A missing frame style leaves a sunken frame mode in place, although its control is not
    // enabled below.
    const bool frameless = inputs.frameStyle && *inputs.frameStyle != 0;
    if (frameless && values.mode == kModeSunkenFrame)
        SetMode(values, kModeUnchanged, enabling);
    enabling.sunkenFrame = values.disable && inputs.frameStyle && *inputs.frameStyle == 0;
    // The mode is read after the corrections above, so a mode that fell back to 0 does not enable
    // the colour.
    enabling.colour = values.disable && UsesColour(values.mode);
    return enabling;
}

int ValuesWord(int disableValue, int hideValue)
{
    // Any nonzero disable value sets bit 0, but only a hide value of exactly 1 sets bit 1; 1 and 1
    // give 3.
    return (disableValue ? 1 : 0) + (hideValue == 1 ? 2 : 0);
}

}  // namespace DisableObjectRules
