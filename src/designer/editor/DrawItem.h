#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

class CDrawOleObj;

// An embedded item of a mask: a file kept inside the mask, with a preview picture. Stored
// as its number, the file's bare name, its bytes and the preview's BMP bytes.
class CDrawItem : public platform::Serializable {
    VANTREL_SERIALIZABLE(CDrawItem)

    CDrawItem() = default;

    void Serialize(platform::Archive& archive) override;

    int32_t m_itemNumber = 0;
    // A bare file name: a name read with a folder in it keeps only its last part.
    std::string m_fileName;
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_preview;
    // The drawing object that shows the item; set by it.
    CDrawOleObj* m_pOwner = nullptr;
};
