#pragma once

#include <cstdint>
#include <string>

#include "designer/model/VfDynamicObject.h"

// Property record of a bargraph (object kind 15): a bar for a tag's value with up to
// three limit marks. It has no state list.
class CVfBargraph : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfBargraph)

    static constexpr int32_t kFormat = 2;
    // Sources of a limit mark, two bits per mark in the mark sources word.
    static constexpr int32_t kMarkFromTagLimit = 0;
    static constexpr int32_t kMarkFromValue = 1;
    static constexpr int32_t kMarkFromTag = 2;
    static constexpr int kMarkCount = 3;

    // The defaults of a new bargraph; a record read from an archive starts from them too.
    CVfBargraph();

    int Kind() const override;

    // Copies every field and the condition.
    void Assign(const CVfBargraph& other);

    void Serialize(platform::Archive& archive) override;

    // Moves the condition's colour and the background, second and three bar colours.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    // 1 when any of the three 2-bit mark sources of the value (-1: the record's own)
    // is non-zero, else 0.
    int HasLimitMarks(int32_t sources = -1) const;

    std::string m_tagName;
    int32_t m_headStyle = 3;
    // With the input switch set: A gives frame type 2, else B frame type 3, else 1.
    int32_t m_frameSwitchA = 0;
    int32_t m_frameSwitchB = 0;
    // Set by the general page; not compiled.
    int32_t m_generalOption = 0;
    int32_t m_backColor = 0;
    int32_t m_styleByte = 0;
    int32_t m_inputSwitch = 0;
    // A non-zero gives the compiled position 1, else B non-zero 2, else 0.
    int32_t m_positionSwitchA = 0;
    int32_t m_positionSwitchB = 0;
    int32_t m_secondColor = 0;
    int32_t m_countByte = 5;
    int32_t m_barColor1 = 0;
    int32_t m_barColor2 = 0;
    int32_t m_barColor3 = 0;
    int32_t m_barOption = 0;
    // Marks 1, 2 and 3 in bits 0-1, 2-3 and 4-5: 0 the tag's limit, 1 the fixed value,
    // 2 the value of the mark tag.
    int32_t m_markSources = 0;
    int32_t m_markValue1 = 0;
    int32_t m_markValue2 = 0;
    int32_t m_markValue3 = 0;
    std::string m_markTag1;
    std::string m_markTag2;
    std::string m_markTag3;

private:
    void ExchangeBarFields(platform::Archive& archive);
    void ExchangeMarks(platform::Archive& archive);
    void ResetMarks();
};
