#pragma once

#include <cstdint>
#include <string>

#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a button that writes a tag.
class CVfBtn : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfBtn)

    static constexpr int32_t kFormat = 1;
    // Released and pressed.
    static constexpr int kDefaultStateCount = 2;
    // Of the old layout after its old condition's value word.
    static constexpr size_t kOldReservedByteCount = 56;

    // Non-zero: with the two default states of a new object; 0 (as for a load): no states.
    explicit CVfBtn(int createStates = 0);

    int Kind() const override { return ObjectKind::Button; }
    // Format word, states, condition, tag name, head style, display mode, the two frame
    // switches, button mode A, frame flag, button mode B, 64 reserved bytes. The old
    // layout (format 0) has the old condition's switches and tag name before button mode
    // B, its value word after it, and 56 reserved bytes.
    void Serialize(platform::Archive& archive) override;
    // Copies every field, the condition and copies of the other's states (not the
    // reserved bytes); the new state count.
    int Assign(const CVfBtn& other);
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // The tag the button writes; empty when none is chosen.
    std::string m_tag;
    int32_t m_frameStyle = 0;
    // 0 texts, 1 colours, 2 bitmaps.
    int32_t m_displayMode = 0;
    // Frame switches A and B, as for the mask change.
    int32_t m_delayedTouch = 0;
    int32_t m_doubleTouch = 0;
    // Button mode A: 1 sets bit 0 of the compiled button flags.
    int32_t m_polarity = 0;
    // Frame flag: non-zero sets bit 7 of the compiled frame type.
    int32_t m_momentary = 0;
    // Button mode B: 1 sets bit 1 of the compiled button flags.
    int32_t m_setOnly = 0;
    StateList m_states;
};
