#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The record sizes the mask compile writes with: four base sizes and the 24 sizes
// derived from them, so a changed base size moves every record that contains it.
class CCompTypeSizes {
public:
    static constexpr int kCount = 28;

    CCompTypeSizes() { Reset(); }

    // Base sizes 2, 4, 5, 4, and the others derived from them.
    void Reset();
    // The size of that entry; 0 for an entry outside 0 to 27.
    uint16_t Get(int entry) const;

private:
    std::array<uint16_t, kCount> m_sizes{};
};
