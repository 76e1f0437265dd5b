#pragma once

#include <array>
#include <cstdint>

#include "platform/Serializable.h"

// The mode extension of a recipe record: which recipe mode functions the panel offers,
// the recipe mode and the mask shown for each mode function. Embedded in the recipe
// record and written by its own field list, always with its format word.
class CVfRcpEnh : public platform::Serializable {
    VANTREL_SERIALIZABLE(CVfRcpEnh)

    static constexpr int32_t kFormat = 3;
    static constexpr int kMaskCount = 7;
    static constexpr int kReservedWordCount = 8;
    static constexpr int32_t kNoMask = 65000;

    // Format 3, function switches 7, mode 1, no masks.
    CVfRcpEnh();

    // Copies the format word, the function switches, the mode word, the option and the
    // masks; the reserved words stay.
    void Assign(const CVfRcpEnh& other);

    // Format 0 and 1 lack masks 6 and 7, format 2 mask 7; the format becomes 3.
    void Serialize(platform::Archive& archive) override;

    // 1 when the recipe mode (the low four bits of the mode word) is 1.
    int IsModeOne() const;
    // The recipe mode becomes `mode`; bits 4 to 7 of the mode word stay.
    void SetMode(int32_t mode);

    // The extension a recipe of the formats before 2 gets: function switches 7, mode
    // word 0, option 0, no masks.
    void ResetForOldRecipe();

    int32_t m_format = kFormat;
    // The recipe mode functions offered on the panel, one bit each.
    int32_t m_functionSwitches = 7;
    int32_t m_mode = 1;
    int32_t m_option = 0;
    // Per mode function the mask shown for it; 65000 none.
    std::array<int32_t, kMaskCount> m_masks;
    // Read into the record, written as zeros.
    std::array<int32_t, kReservedWordCount> m_reserved{};
};
