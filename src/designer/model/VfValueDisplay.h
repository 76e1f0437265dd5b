#pragma once

#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a value display (object kind 13): the tag shown and three colour
// sets; state 0 also gives the font of the shown value.
class CVfValueDisplay : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfValueDisplay)

    static constexpr int32_t kFormat = 1;
    static constexpr int kDefaultStateCount = 3;

    // With 1 the three states of the application's default colour pairs; with 0 none,
    // as a record about to be read from an archive.
    explicit CVfValueDisplay(int withStates = 0);

    // The three states a new value display or value entry gets: foreground and
    // background nearest to the application's default colour pairs 1, 2 and 3.
    static StateList MakeDefaultStates();

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfValueDisplay& other);

    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the colours of the states.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    std::string m_tagName;
    int32_t m_headStyle = 3;
    // Non-zero sets bit 7 of the compiled display byte.
    int32_t m_displayFlag = 0;
    // The low bits of the compiled display byte.
    int32_t m_displayByte = 0;
    StateList m_states;
};
