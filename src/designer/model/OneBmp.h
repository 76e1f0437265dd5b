#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// One entry of the project's bitmap list: a picture file and the 16-bit number its
// compiled picture is stored under.
class COneBmp : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneBmp)

    static constexpr int32_t kNoNumber = 0xFFFF;

    COneBmp() = default;
    COneBmp(const COneBmp&) = default;
    COneBmp& operator=(const COneBmp&) = default;

    // File name and number; use count and option word from 1.53 (older files keep 0).
    // The name is stored with "\" and held with "/".
    void Serialize(platform::Archive& archive) override;

    // Whether the entry is that picture. With the strip flag both names are compared
    // without their extensions, so one picture is found whatever format a caller names;
    // without it the full names are compared. Exact comparison (names are kept in lower
    // case); with the size flag the size must be equal too.
    bool Matches(const std::string& fileName, bool stripExtension, bool matchSize, int width, int height) const;

    // Lower case; inside the project's image folder, or with a path.
    std::string m_fileName;
    // 0 to 0xFFFE, kNoNumber for none.
    int32_t m_number = kNoNumber;
    // Entries with 0 are not compiled.
    int32_t m_useCount = 0;
    int32_t m_options = 0;
    // The picture's size when known; not stored.
    int32_t m_width = 0;
    int32_t m_height = 0;
};
