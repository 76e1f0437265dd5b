#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/OneMsgDef.h"

namespace platform {
class Archive;
}

// One recipe of the compiled project file, shared by every recipe object of its name:
// 40 bytes and 4 per message reference of the PLC data blocks that carry its tags. The
// validity flag and the tag names are the compiler's and are not written.
class COneRcpDef {
public:
    static constexpr size_t kNameSize = 10;
    static constexpr int kFunctionCount = 7;
    static constexpr uint16_t kNoNumber = 0xFFFF;
    static constexpr uint16_t kNoMask = 65000;
    static constexpr size_t kFixedSize = 40;

    COneRcpDef() { m_targetMasks.fill(kNoMask); }

    // Every field, the tag names and copies of the references.
    void CopyFrom(const COneRcpDef& other);
    // The recipe mode goes into bits 4 to 7 of the flags; bits 0 to 3 stay.
    void SetModeNibble(int mode);
    // The name field: at most ten bytes of the name, the rest zero, so a name of ten
    // characters has no terminating zero (the panel reads ten bytes at most).
    std::array<uint8_t, kNameSize> NameField() const;
    void Serialize(platform::Archive& archive) const;

    uint16_t m_size = 0;
    uint16_t m_number = kNoNumber;
    std::string m_name;
    uint16_t m_indexTag = 0xFFFF;
    uint8_t m_indexKind = 0;
    uint8_t m_flags = 0x10;
    uint16_t m_blockMessage = 0xFFFF;
    uint8_t m_functionFlags = 0;
    std::array<uint16_t, kFunctionCount> m_targetMasks{};
    uint16_t m_refCount = 0;
    std::vector<std::unique_ptr<COneMsgDef>> m_refs;

    bool m_valid = true;
    std::vector<std::string> m_tagNames;
};
