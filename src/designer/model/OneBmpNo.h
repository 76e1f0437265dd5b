#pragma once

#include <cstdint>

#include "platform/Serializable.h"

// One entry of the image list file: a bitmap number and the file offset of its name.
class COneBmpNo : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneBmpNo)

    COneBmpNo() = default;
    COneBmpNo(const COneBmpNo&) = default;
    COneBmpNo& operator=(const COneBmpNo&) = default;

    // The number as 16 bits (-1 as 0xFFFF, and 0xFFFF read back as -1), the value as 32.
    void Serialize(platform::Archive& archive) override;

    int32_t m_number = -1;
    int32_t m_value = 0;
};
