#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// One entry of the project's mask directory: a mask file and its two numbers.
class CMaskData : public platform::Serializable {
    VANTREL_SERIALIZABLE(CMaskData)

    static constexpr uint16_t kNoNumber = 65000;

    CMaskData() = default;
    CMaskData(const CMaskData&) = default;
    CMaskData& operator=(const CMaskData&) = default;

    // File name, mask number, mask id, open flag; the mask mode from 1.50 (older: 0). The
    // name is stored with "\" and held with "/" (relative to the project folder).
    void Serialize(platform::Archive& archive) override;

    // Lower case, relative to the project folder ("image/" may lead it).
    std::string m_fileName;
    // The number objects and the panel change masks by, 0 to 64999.
    uint16_t m_maskNumber = kNoNumber;
    // Unique over the directory; names the compiled mask file and header.
    uint16_t m_maskId = kNoNumber;
    // 1 while a document of the mask is open in the designer.
    int32_t m_open = 0;
    // The mask document's mode, 0 to 2.
    int32_t m_mode = 0;
};
