#pragma once

#include <cstdint>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a time/date object (object kind 21): the panel clock in a
// date/time format of the function catalogue, in the text style of its first state.
class CVfTimeDate : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfTimeDate)

    static constexpr int32_t kFormat = 1;

    // With 1 one default state; with 0 none, as a record about to be read from an archive.
    explicit CVfTimeDate(int withStates = 0);

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfTimeDate& other);

    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the colours of the states.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // A date/time format of the function catalogue.
    int32_t m_dateTimeFormat = 0;
    int32_t m_headStyle = 3;
    StateList m_states;
};
