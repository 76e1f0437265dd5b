/*
 * Builds complete mask files in memory, so tests can feed the real parser without files on disk.
 * There are two routes: MaskFileOf turns plain ObjectSpec values into fixed 32-byte records, while
 * MaskFileOfRecords joins records of varying length that were written through RecordBytes. Both
 * start from a zeroed head, append the parts behind it and patch offsets and counts into the head,
 * with the total size at offset 8 written last. MaskOf sends the first route's bytes through
 * CMaskRecord::Parse.
 */
#include "MaskFixtures.h"

namespace screentest {

namespace {

// Writes in place and never grows the buffer, so b must already hold at + 2 bytes. Bits above 15
// are dropped.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t value)
{
    b[at] = static_cast<uint8_t>(value);
    b[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t value)
{
    Put16(b, at, value & 0xFFFF);
    Put16(b, at + 2, value >> 16);
}

constexpr size_t kRecordSize = 32;

}  // namespace

std::vector<uint8_t> MaskFileOf(const std::vector<ObjectSpec>& objects, uint8_t kind)
{
    std::vector<uint8_t> b(CMaskRecord::kHeadSize, 0);
    const char signature[] = "OBJVF1";
    std::copy(signature, signature + 6, b.begin());
    Put32(b, 12, 221);
    b[37] = 0x04;
    b[48] = kind;
    // With no static records, the static part and the dynamic part both begin right behind the
    // head.
    Put32(b, 56, CMaskRecord::kHeadSize);
    Put16(b, 60, static_cast<uint32_t>(objects.size()));
    Put32(b, 62, CMaskRecord::kHeadSize);
    // The name length at 76 stays zero, so this offset stands for an empty name.
    Put32(b, 78, CMaskRecord::kHeadSize);
    for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectSpec& o = objects[i];
        std::vector<uint8_t> r(kRecordSize, 0);
        // Record lengths are counted in 16-bit words, so 32 bytes are written as 16.
        Put16(r, 0, kRecordSize / 2);
        Put16(r, 2, i == 0 ? 0 : kRecordSize / 2);
        Put16(r, 4, o.type);
        // The cast keeps the two's complement bits: -1 is stored as 0xFFFF.
        Put16(r, 6, static_cast<uint16_t>(o.x1));
        Put16(r, 8, static_cast<uint16_t>(o.y1));
        Put16(r, 10, static_cast<uint16_t>(o.x2));
        Put16(r, 12, static_cast<uint16_t>(o.y2));
        r[15] = o.touchBits;
        r[17] = o.conditionBits;
        Put16(r, 18, o.disableTag);
        Put16(r, 20, o.visibilityTag);
        r[22] = o.disableTagType;
        r[23] = o.visibilityTagType;
        Put16(r, 26, static_cast<uint32_t>(o.position < 0 ? static_cast<int>(i) : o.position));
        b.insert(b.end(), r.begin(), r.end());
    }
    // Offset of the last object; three objects give 82 + 2 * 32 = 146. The guard keeps size() - 1
    // from wrapping around on an empty list.
    if (!objects.empty())
        Put32(b, 66, static_cast<uint32_t>(CMaskRecord::kHeadSize + (objects.size() - 1) * kRecordSize));
    Put32(b, 8, static_cast<uint32_t>(b.size()));
    return b;
}

CMaskRecord MaskOf(const std::vector<ObjectSpec>& objects, int objectLimit)
{
    CMaskRecord mask;
    mask.Parse(MaskFileOf(objects), objectLimit);
    return mask;
}

RecordBytes& RecordBytes::U8(size_t at, uint32_t value)
{
    // Only ever grows, filling gaps with zeros, so fields may be written in any order.
    if (m_bytes.size() < at + 1)
        m_bytes.resize(at + 1, 0);
    m_bytes[at] = static_cast<uint8_t>(value);
    return *this;
}

RecordBytes& RecordBytes::U16(size_t at, uint32_t value)
{
    return U8(at, value).U8(at + 1, value >> 8);
}

RecordBytes& RecordBytes::U32(size_t at, uint32_t value)
{
    return U16(at, value).U16(at + 2, value >> 16);
}

RecordBytes& RecordBytes::Style(size_t at, uint16_t text, uint8_t font, uint8_t textColor, uint8_t backColor,
                                uint8_t alignment, uint8_t flags)
{
    // Bytes at + 3 and at + 4 are not written; the closing zero makes the style span ten bytes.
    return U16(at, text).U8(at + 2, font).U8(at + 5, textColor).U8(at + 6, backColor).U8(at + 7, alignment)
        .U8(at + 8, flags).U8(at + 9, 0);
}

RecordBytes& RecordBytes::Picture(size_t at, uint32_t word1, uint16_t width, uint16_t height)
{
    return U32(at, word1).U16(at + 4, width).U16(at + 6, height);
}

RecordBytes ObjectHead(uint16_t type, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t frame,
                       uint8_t touchBits, uint8_t contentKind, uint16_t position)
{
    RecordBytes r(28);
    // Words 0 and 2 stay zero here, because MaskFileOfRecords fills in both lengths.
    r.U16(4, type).U16(6, static_cast<uint16_t>(x1)).U16(8, static_cast<uint16_t>(y1));
    r.U16(10, static_cast<uint16_t>(x2)).U16(12, static_cast<uint16_t>(y2));
    r.U8(14, frame).U8(15, touchBits).U8(16, contentKind).U16(18, 0xFFFF).U16(20, 0xFFFF).U16(26, position);
    return r;
}

RecordBytes StaticHead(uint16_t type)
{
    RecordBytes r(4);
    r.U16(2, type);
    return r;
}

std::vector<uint8_t> MaskFileOfRecords(const std::vector<RecordBytes>& statics, const std::vector<RecordBytes>& objects,
                                       uint8_t backColor, uint8_t backFlags)
{
    std::vector<uint8_t> b(CMaskRecord::kHeadSize, 0);
    const char signature[] = "OBJVF1";
    std::copy(signature, signature + 6, b.begin());
    Put32(b, 12, 221);
    b[36] = backColor;
    b[37] = backFlags;
    Put16(b, 54, static_cast<uint32_t>(statics.size()));
    Put32(b, 56, CMaskRecord::kHeadSize);
    for (const RecordBytes& record : statics) {
        std::vector<uint8_t> r = record.Bytes();
        // Rounds up to an even size, since lengths count words: 29 bytes become 30, 28 stay 28.
        r.resize((r.size() + 1) & ~size_t{1}, 0);
        Put16(r, 0, static_cast<uint32_t>(r.size() / 2));
        b.insert(b.end(), r.begin(), r.end());
    }
    Put16(b, 60, static_cast<uint32_t>(objects.size()));
    Put32(b, 62, static_cast<uint32_t>(b.size()));
    size_t previous = 0;
    for (const RecordBytes& record : objects) {
        std::vector<uint8_t> r = record.Bytes();
        r.resize((r.size() + 1) & ~size_t{1}, 0);
        Put16(r, 0, static_cast<uint32_t>(r.size() / 2));
        Put16(r, 2, static_cast<uint32_t>(previous / 2));
        // Overwritten on each pass, so it ends up pointing at the last object.
        Put32(b, 66, static_cast<uint32_t>(b.size()));
        previous = r.size();
        b.insert(b.end(), r.begin(), r.end());
    }
    Put32(b, 78, static_cast<uint32_t>(b.size()));
    Put32(b, 8, static_cast<uint32_t>(b.size()));
    return b;
}

}  // namespace screentest
