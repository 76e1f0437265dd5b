#pragma once

#include <cstdint>
#include <string>

// A curve diagram number met in the mask compile and the mask file that holds it, so a
// number used twice can name both masks.
struct CCompGraphBlock {
    static constexpr uint16_t kNoNumber = 65000;

    uint16_t m_number = kNoNumber;
    std::string m_maskFile;
};
