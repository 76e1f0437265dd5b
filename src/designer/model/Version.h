#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// The version record that opens every archive of the designer's own files: stored as
// its two words, major first, without an object tag. A new record is 0.0.
class CVersion : public platform::Serializable {
    VANTREL_SERIALIZABLE(CVersion)

    CVersion() = default;
    CVersion(uint16_t major, uint16_t minor) : m_major(major), m_minor(minor) {}

    void Serialize(platform::Archive& archive) override;

    bool operator==(const CVersion& other) const { return m_major == other.m_major && m_minor == other.m_minor; }

    uint16_t m_major = 0;
    uint16_t m_minor = 0;
};

// 0 when the record equals major.minor, -1 when it is newer, otherwise (an older record)
// its version code major x 65535 + minor. A 0.0 record gives 0 like an equal one.
int CompareVersion(const CVersion& record, uint16_t major, uint16_t minor);
int CompareVersion(const CVersion& record, const CVersion& current);

// The version as messages show it, "%d.%02d": (1, 9) is "1.09".
std::string FormatVersion(const CVersion& version);
