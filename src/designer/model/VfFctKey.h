#pragma once

#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a function key (object kind 18): a panel function of the function
// catalogue with its two parameter texts, shown in two states (released and pressed).
class CVfFctKey : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfFctKey)

    static constexpr int32_t kFormat = 3;
    static constexpr int kDefaultStateCount = 2;

    // With 1 two states of value 0; with 0 none, as a record about to be read from an archive.
    explicit CVfFctKey(int withStates = 0);

    int Kind() const override;

    // Copies every field, the states and the condition; the number of states.
    int Assign(const CVfFctKey& other);

    // Format 1 lacks parameter text 2, formats before 3 the display text, which is then
    // derived from the function of the catalogue.
    void Serialize(platform::Archive& archive) override;

    // The condition's colour and the state colours (in bitmap mode their transparent colour).
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    int32_t m_headStyle = 0;
    // 0 texts, 1 colours, 2 bitmaps.
    int32_t m_displayMode = 0;
    // A gives frame type 2, else B frame type 3, else 1.
    int32_t m_frameSwitchA = 0;
    int32_t m_frameSwitchB = 0;
    // Stored; not compiled.
    int32_t m_option = 0;
    // The panel function: its category and its number within it.
    uint16_t m_functionCategory = 0;
    uint16_t m_functionNumber = 0;
    std::string m_parameterText1;
    std::string m_parameterText2;
    // The text shown for the key in the editor, derived from the function and its parameters.
    std::string m_displayText;
    StateList m_states;

private:
    void DeriveDisplayText();
};
