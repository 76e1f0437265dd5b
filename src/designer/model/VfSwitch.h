#pragma once

#include <cstdint>
#include <string>

#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a switch: steps its tag through positions, or sets it to one or
// two values.
class CVfSwitch : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfSwitch)

    static constexpr int32_t kFormat = 2;
    // Positions 0 to 32.
    static constexpr int kDefaultStateCount = 33;

    // Non-zero: with the 33 default states of a new object; 0 (as for a load): no states.
    explicit CVfSwitch(int createStates = 0);

    int Kind() const override { return ObjectKind::Switch; }
    // Format word, states, condition, tag name, head style, display mode, the two frame
    // switches, switch kind, position count, value 1, switch flag, value 2, 64 reserved
    // bytes. Format 1 lacks value 2 (read as 0); the old layout (format 0) lacks it too
    // (it keeps its default) and has the old condition and 60 reserved bytes.
    void Serialize(platform::Archive& archive) override;
    // Copies every field, the condition and copies of the other's states (not the
    // reserved bytes); the new state count.
    int Assign(const CVfSwitch& other);
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // The tag the switch writes; empty when none is chosen.
    std::string m_tag;
    int32_t m_frameStyle = 0;
    // 0 texts, 1 colours, 2 bitmaps; 3 is accepted as well.
    int32_t m_displayMode = 0;
    // Frame switches A and B, as for the mask change.
    int32_t m_delayedTouch = 0;
    int32_t m_doubleTouch = 0;
    // Switch kind 0 to 3; kinds 2 and 3 have two positions.
    int32_t m_switchType = 0;
    // Switch flag: non-zero sets bit 7 of the compiled switch kind byte.
    int32_t m_wrapAround = 0;
    // Position count: kinds 0 and 1 the number of positions.
    int32_t m_number = 0;
    // Value 1 (kinds 2 and 3) and value 2 (kind 3).
    int32_t m_maskOn = 1;
    int32_t m_maskOff = 1;
    StateList m_states;
};
