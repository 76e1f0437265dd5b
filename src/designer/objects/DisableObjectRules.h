#pragma once

// What the condition page of the dynamic objects allows, as a function of the object kind
// and of the values of the sheet's general page it is given.
namespace DisableObjectRules {

// Whether a kind's disable condition may be set.
enum class DisableGate {
    // The check box keeps its value and stays enabled.
    Unchanged,
    // Enabled by the general page's value.
    Enabled,
    // Cleared and disabled.
    Refused,
};

// The kind gate: kinds 14, 15 and 20 allow the condition while the general page's value
// is not 0, kind 17 while it is 0 (without a value as 12); kinds 12, 13, 16, 19, 21 and 23
// never; every other kind leaves the box alone.
DisableGate GateOfKind(int kind, const int* allow);

// The general page's values the rules read; each may be missing.
struct Inputs {
    int kind = 0;
    const int* allow = nullptr;
    const int* frameStyle = nullptr;
    const int* displayMode = nullptr;
};

// The page's values the rules may change.
struct Values {
    int disable = 0;
    int hide = 0;
    // Presentation of a disabled object, 0 to 5.
    int mode = 0;
};

// What the page enables after the rules ran.
struct Enabling {
    bool disableBox = true;
    bool colourModes = false;
    bool sunkenFrame = false;
    bool colour = false;
    // A value was changed, so the controls are written again.
    bool changed = false;
};

// Presentation modes: 0 unchanged, 1 background in the colour, 2 sunken frame, 3 to 5 a
// pattern in the colour.
inline constexpr int kModeUnchanged = 0;
inline constexpr int kModeSunkenFrame = 2;
inline constexpr int kModeCount = 6;
bool UsesColour(int mode);

// Applies the rules to the values: the kind gate on the disable box, the colour modes
// only with the disable box (and not for display modes 3 and 4; a colour mode that is not
// allowed falls back to 0), the sunken frame only for frame style 0.
Enabling Apply(const Inputs& inputs, Values& values);

// The condition record's value word of the two value choices (index 0 or 1 each).
int ValuesWord(int disableValue, int hideValue);

}  // namespace DisableObjectRules
