#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "designer/model/FileHeader.h"
#include "designer/model/OneRcpTag.h"
#include "platform/Serializable.h"

// The head of a recipe reference or data file: the 32-byte file head ("RCPREF"), the
// record count, two layout values set by the recipe compiler, the tag count n and four
// reserved words (16-bit each), 48 bytes in all. The n tag columns (COneRcpTag) follow
// it in the file but are stored and loaded by the caller, not by Serialize.
class CRcpHeader : public platform::Serializable {
    VANTREL_SERIALIZABLE(CRcpHeader)

    static constexpr size_t kStoredSize = 48;

    CRcpHeader() = default;
    CRcpHeader(const CRcpHeader&) = delete;
    CRcpHeader& operator=(const CRcpHeader&) = delete;

    void Serialize(platform::Archive& archive) override;

    // 1 when record count, both layout values and tag count are equal and both hold the
    // same columns in the same order (COneRcpTag::IsSame), else 0.
    int IsSameLayout(const CRcpHeader& other) const;

    CFileHeader m_head;
    uint16_t m_recordCount = 1;
    uint16_t m_layoutValue1 = 1;
    uint16_t m_layoutValue2 = 1;
    uint16_t m_tagCount = 0;
    std::array<uint16_t, 4> m_reserved{};
    std::vector<std::unique_ptr<COneRcpTag>> m_tags;
};
