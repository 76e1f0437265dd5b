#pragma once

#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a value entry (object kind 14): a value display that can take
// input into its tag.
class CVfValueEntry : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfValueEntry)

    static constexpr int32_t kFormat = 1;

    // With 1 the three states of the application's default colour pairs (as a value
    // display's); with 0 none, as a record about to be read from an archive.
    explicit CVfValueEntry(int withStates = 0);

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfValueEntry& other);

    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the colours of the states.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    std::string m_tagName;
    int32_t m_headStyle = 3;
    // With the input switch set: A gives frame type 2, else B frame type 3, else 1.
    int32_t m_frameSwitchA = 0;
    int32_t m_frameSwitchB = 0;
    // Non-zero: the object takes input, gets a frame type and may be disabled.
    int32_t m_inputSwitch = 0;
    // Non-zero sets bit 7 of the compiled display byte.
    int32_t m_displayFlag = 0;
    // The low bits of the compiled display byte.
    int32_t m_displayByte = 0;
    StateList m_states;
};
