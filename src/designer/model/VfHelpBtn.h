#pragma once

#include <cstdint>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a help button (object kind 22): opens a text of the project's help
// text list. It has exactly one state.
class CVfHelpBtn : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfHelpBtn)

    static constexpr int32_t kFormat = 1;

    // With 1 one state of value 0; with 0 none, as a record about to be read from an archive.
    explicit CVfHelpBtn(int withStates = 0);

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfHelpBtn& other);

    // The states after the first are dropped, when storing as when loading: a record
    // that held more writes them once and keeps one.
    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the state colours (in bitmap mode the transparent colour).
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    int32_t m_headStyle = 0;
    // A text number of the project's help text list.
    int32_t m_helpText = 0;
    // 0 texts, 1 colours, 2 bitmaps, 3 (compiled as 4).
    int32_t m_displayMode = 0;
    // A gives frame type 2, else B frame type 3, else 1.
    int32_t m_frameSwitchA = 0;
    int32_t m_frameSwitchB = 0;
    StateList m_states;
};
