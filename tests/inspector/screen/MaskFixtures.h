#pragma once

#include <cstdint>
#include <vector>

#include "inspector/screen/MaskRecord.h"

namespace screentest {

// An object of a mask written for a test; position -1 takes the object's index.
struct ObjectSpec {
    uint16_t type = ObjectType::Button;
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;
    uint8_t touchBits = 1;
    uint8_t conditionBits = 0;
    uint16_t disableTag = 0xFFFF;
    uint16_t visibilityTag = 0xFFFF;
    uint8_t disableTagType = 1;
    uint8_t visibilityTagType = 1;
    int position = -1;
};

// A whole mask file, field by field: the 82-byte head (format version 221, the mask
// kind), no static records, the objects as 32-byte records, no tag links and no name.
std::vector<uint8_t> MaskFileOf(const std::vector<ObjectSpec>& objects, uint8_t kind = 0);
CMaskRecord MaskOf(const std::vector<ObjectSpec>& objects, int objectLimit = 100);

}  // namespace screentest
