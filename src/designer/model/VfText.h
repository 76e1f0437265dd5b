#pragma once

#include <cstdint>

#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfObject.h"

// Property record of a text object: its first state is the text (by number), its font,
// alignment and colours.
class CVfText : public CVfObject {
    VANTREL_SERIALIZABLE(CVfText)

    // Non-zero: with the one default state of a new object; 0 (as for a load): no states.
    explicit CVfText(int createStates = 0);

    int Kind() const override { return ObjectKind::Text; }
    // The format word (carried as read; absent in masks up to 1.14), then the states.
    void Serialize(platform::Archive& archive) override;
    // Copies the format word and copies of the other's states; the new state count.
    int Assign(const CVfText& other);
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    StateList m_states;
};
