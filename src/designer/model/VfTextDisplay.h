#pragma once

#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a text display (object kind 20): the text of a PLC data block of
// kind 13, in the text style of its first state; it may take input.
class CVfTextDisplay : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfTextDisplay)

    static constexpr int32_t kFormat = 1;

    // With 1 one default state; with 0 none, as a record about to be read from an archive.
    explicit CVfTextDisplay(int withStates = 0);

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfTextDisplay& other);

    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the colours of the states.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // The PLC data block of kind 13 whose text is shown.
    std::string m_dataBlockName;
    int32_t m_headStyle = 3;
    // With the input switch set: A gives frame type 2, else B frame type 3, else 1.
    int32_t m_frameSwitchA = 0;
    int32_t m_frameSwitchB = 0;
    // Non-zero: the object takes input, gets a frame type and may be disabled.
    int32_t m_inputSwitch = 0;
    StateList m_states;

private:
    void ExchangeFrameFields(platform::Archive& archive);
};
