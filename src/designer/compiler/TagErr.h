#pragma once

#include <cstdint>

#include "designer/compiler/TagRecord.h"

// An error tag of table 3 (16 bytes): the head, the positions of its error and help
// texts in their lists, its error number, four reserved bytes.
class CTagErr : public CTagRecord {
public:
    static constexpr uint8_t kKind = 3;

    CTagErr() : CTagRecord(kKind) {}

    void Serialize(platform::Archive& archive) const override;

    uint16_t m_errorText = 0;
    uint16_t m_helpText = 0;
    uint16_t m_errorNumber = 0;
};
