#pragma once

#include <cstdint>

#include "designer/model/ObjectKinds.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfObject.h"

// Property record of a bitmap object: its first state is the picture, in bitmap mode.
class CVfBitmap : public CVfObject {
    VANTREL_SERIALIZABLE(CVfBitmap)

    // Non-zero: with one default state that uses the transparent colour; 0: no states.
    explicit CVfBitmap(int createStates = 0);

    int Kind() const override { return ObjectKind::Bitmap; }
    // The format word (carried as read; absent in masks up to 1.14), then the states;
    // pictures of masks up to 1.56 get their time stamps after loading.
    void Serialize(platform::Archive& archive) override;
    // Copies the format word and copies of the other's states; the new state count.
    int Assign(const CVfBitmap& other);
    // The transparent colours only: the foreground slots hold picture time stamps.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    StateList m_states;
};
