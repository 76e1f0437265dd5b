#pragma once

#include <cstdint>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a help window (object kind 23): shows the help text of the mask in
// the style of its first state.
class CVfHelpWnd : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfHelpWnd)

    static constexpr int32_t kFormat = 1;
    // A head style a help window may not have; it is read as 0.
    static constexpr int32_t kRefusedHeadStyle = 3;

    // With 1 one default state aligned left; with 0 none, as a record about to be read
    // from an archive.
    explicit CVfHelpWnd(int withStates = 0);

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfHelpWnd& other);

    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the colours of the states.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    int32_t m_headStyle = 0;
    StateList m_states;
};
