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
// kind, no background fill: the page keeps what it shows), no static records, the objects as 32-byte records, no tag links and no name.
std::vector<uint8_t> MaskFileOf(const std::vector<ObjectSpec>& objects, uint8_t kind = 0);
CMaskRecord MaskOf(const std::vector<ObjectSpec>& objects, int objectLimit = 100);

// Bytes of one record written field by field, little-endian; the record grows to hold them.
class RecordBytes {
public:
    explicit RecordBytes(size_t size = 0) : m_bytes(size, 0) {}
    RecordBytes& U8(size_t at, uint32_t value);
    RecordBytes& U16(size_t at, uint32_t value);
    RecordBytes& U32(size_t at, uint32_t value);
    // A text style record: text, font, text and background colour, alignment, flags.
    RecordBytes& Style(size_t at, uint16_t text, uint8_t font, uint8_t textColor, uint8_t backColor,
                       uint8_t alignment = 0, uint8_t flags = 0);
    // A picture descriptor: number and flag bits 16 to 31, then width and height.
    RecordBytes& Picture(size_t at, uint32_t word1, uint16_t width = 0, uint16_t height = 0);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// The common head of a dynamic object record: type, rectangle, frame style, touch bits,
// content kind and position; conditions off. The record's own fields follow from 28.
RecordBytes ObjectHead(uint16_t type, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t frame,
                       uint8_t touchBits, uint8_t contentKind, uint16_t position);
// A static record of the type with its fields from offset 4.
RecordBytes StaticHead(uint16_t type);

// A whole mask file of the records: the head with background colour and flags, the static
// records, then the dynamic ones (each record's length and the previous length are set).
std::vector<uint8_t> MaskFileOfRecords(const std::vector<RecordBytes>& statics, const std::vector<RecordBytes>& objects,
                                       uint8_t backColor = 0, uint8_t backFlags = 0);

}  // namespace screentest
