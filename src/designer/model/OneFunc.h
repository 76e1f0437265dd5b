#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Serializable.h"

class CFuncs;

// One panel function of the catalogue: the function code category x 256 + number, the
// kinds of its parameters and the flags that say where it may be used.
class COneFunc : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneFunc)

    // Flag bits.
    static constexpr uint32_t kInputOnRelease = 1u << 0;   // the key fires on press and on release
    static constexpr uint32_t kFirstParameter = 1u << 1;
    static constexpr uint32_t kRepeat = 1u << 2;           // the key repeats while held; option 1461
    static constexpr uint32_t kNotForKeys = 1u << 3;       // not offered to function keys
    static constexpr uint32_t kParameterText = 1u << 4;    // the key shows a text of its own
    static constexpr uint32_t kAllowedInMode1 = 1u << 5;   // may stand on masks of mode 1
    static constexpr uint32_t kOnlyInMode1 = 1u << 8;      // refused on masks of modes 0 and 2
    static constexpr uint32_t kSecondParameter = 1u << 11;
    // Bits 13 to 20 hold an 8-bit value, 255 in a new record; its low three bits are the
    // panel variants 0, 1 and 2 the function exists on.
    static constexpr int kVariantShift = 13;
    static constexpr uint32_t kVariantMask = 0xFFu << kVariantShift;
    // Bits 22 to 24: which entry objects offer the function (category 1): 0 value entries,
    // 1 text entries, 2 both.
    static constexpr int kAvailabilityShift = 22;
    static constexpr uint32_t kAvailabilityMask = 0x7u << kAvailabilityShift;
    static constexpr uint32_t kNewFlags = kVariantMask;

    // Parameter kinds.
    static constexpr int32_t kKindText = 0;
    static constexpr int32_t kKindTag = 1;
    static constexpr int32_t kKindRecipe = 2;
    static constexpr int32_t kKindKeyboardMask = 3;
    static constexpr int32_t kKindPrintMask = 4;
    static constexpr int32_t kKindCurveDiagram = 5;
    static constexpr int32_t kKindCurveBlock = 6;
    static constexpr int32_t kKindPercent = 7;
    static constexpr int32_t kKindDateTime = 8;
    static constexpr int32_t kKindWord = 9;
    static constexpr int32_t kKindLevel = 10;
    static constexpr int32_t kKindScript = 11;
    static constexpr int32_t kKindCount = 12;

    COneFunc() = default;

    // Name, number and category (8 bits each), flags, first kind, tag selection bits,
    // second kind (32 bits each).
    void Serialize(platform::Archive& archive) override;

    uint16_t GetFunctionCode() const { return static_cast<uint16_t>(m_category * 256 + m_number); }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    int GetAvailability() const { return static_cast<int>((m_flags & kAvailabilityMask) >> kAvailabilityShift); }

    // For a function with a parameter text: the example text of the date/time format a
    // kind-8 parameter names (the first parameter's, else the second's), else the
    // function's name; 1. For any other function the text is emptied; 0.
    int GetParameterText(const std::string& param1, const std::string& param2, std::string& displayText,
                         const CFuncs& catalogue) const;
    // The same on a function key record (its m_param1, m_param2 and m_text).
    template <class Record>
    int GetParameterText(Record& record, const CFuncs& catalogue) const
    {
        return GetParameterText(record.m_param1, record.m_param2, record.m_text, catalogue);
    }

    // "tag", "tag/%" and the like; the second text the tag selection bits ("0x%02x") when
    // a parameter names a tag, else three blanks.
    void GetParameterKindText(std::string& text, std::string* second = nullptr) const;

    // The short name of a parameter kind ("std" ... "script"); a kind without one gives
    // its number.
    static std::string KindShortName(int32_t kind);
    // The kind of a short name, -1 for none.
    static int32_t KindOfShortName(std::string_view name);

    std::string m_name;
    uint8_t m_number = 0;
    uint8_t m_category = 0;
    uint32_t m_flags = kNewFlags;
    int32_t m_param1Kind = 0;
    // For a tag parameter: 0x20, 0x08 and 0x10 offer tag lists 0, 1 and 2; 0x01, 0x02 and
    // 0x04 accept tags of classes 0, 1 and 2.
    int32_t m_tagSelection = 0;
    int32_t m_param2Kind = 0;
};
