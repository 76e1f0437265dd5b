#pragma once

#include <cstdint>

#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a mask change object: a button that opens another mask.
class CVfMaskChange : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfMaskChange)

    static constexpr int32_t kFormat = 1;

    // Non-zero: with the one default state of a new object; 0 (as for a load): no states.
    explicit CVfMaskChange(int createStates = 0);

    int Kind() const override { return ObjectKind::MaskChange; }
    // Format word, states, condition, target mask, head style, display mode, the two
    // frame switches, 64 reserved bytes. The old layout (format 0) has the condition as
    // three words after the frame switches and 60 reserved bytes.
    void Serialize(platform::Archive& archive) override;
    // Copies every field, the condition and copies of the other's states (not the
    // reserved bytes); the new state count.
    int Assign(const CVfMaskChange& other);
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // The mask to change to; -1 none chosen yet.
    int32_t m_targetMask = -1;
    // Passed unchanged into the compiled object head.
    int32_t m_frameStyle = 0;
    // 0 texts, 1 colours, 2 bitmaps; 3 is accepted as well.
    int32_t m_displayMode = 0;
    // Frame switch A (compiled frame type 2) and B (type 3 when A is zero).
    int32_t m_delayedTouch = 0;
    int32_t m_doubleTouch = 0;
    StateList m_states;
};
