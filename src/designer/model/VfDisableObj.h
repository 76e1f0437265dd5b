#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

class CPalette;

// The disable-and-hide condition that every record of a dynamic object kind embeds:
// the object is disabled (drawn in its disabled look) or hidden by the values of two tags.
class CVfDisableObj : public platform::Serializable {
    VANTREL_SERIALIZABLE(CVfDisableObj)

    // Bits of the condition switches and of the condition values.
    static constexpr int32_t kDisableBit = 1;
    static constexpr int32_t kHideBit = 2;
    // The tag name of no condition.
    static constexpr const char* kNoTag = "#NONE";

    // Format 1, no tags, no condition active, the disabled colour nearest to black.
    CVfDisableObj();

    // Copies every field.
    void Assign(const CVfDisableObj& other);

    // Always with its format word; the hide tag is stored last. A record of the first
    // layout (format word 0) has no hide tag and is converted; the format becomes 1.
    void Serialize(platform::Archive& archive) override;

    // Moves the disabled colour to the nearest entry of the new palette.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette);

    bool operator==(const CVfDisableObj& other) const;

    int32_t m_format = 1;
    std::string m_disableTag = kNoTag;
    std::string m_hideTag = kNoTag;
    // Bit 0: the disable condition is active; bit 1: the hide condition is active.
    int32_t m_flags = 0;
    // Bit 0: disabled when the disable tag is 1 (clear: when 0); bit 1 likewise hidden.
    int32_t m_values = 0;
    // How a disabled object is drawn, 0 to 2.
    int32_t m_mode = 0;
    int32_t m_color = 0;
};

// Fills a condition from the single condition (switches, tag, value) that records of
// the old layout held among their own fields. Bit 0 wins when both switches are set.
void ConvertOldDisableCondition(CVfDisableObj& condition, int32_t switches, const std::string& tagName, int32_t value);
