/*
 * Turns the bytes of a mask file into a checked record. Parse copies the fixed head, takes from it
 * where the static part, the object part, the tag links and the name lie, and cuts them out once
 * the bounds hold. TakeObjects then splits the object part into decoded heads with their offsets
 * and sizes; the three vectors grow together, so one index serves them all.
 */
#include "inspector/screen/MaskRecord.h"

#include <algorithm>

#include "inspector/core/StoredBytes.h"

namespace {

SObjectHead ReadHead(const uint8_t* r)
{
    SObjectHead head;
    head.length = Word16At(r, 0);
    head.type = Word16At(r, 4);
    head.x1 = static_cast<int16_t>(Word16At(r, 6));
    head.y1 = static_cast<int16_t>(Word16At(r, 8));
    head.x2 = static_cast<int16_t>(Word16At(r, 10));
    head.y2 = static_cast<int16_t>(Word16At(r, 12));
    head.frameStyle = r[14];
    head.touchBits = r[15];
    head.contentKind = r[16];
    head.conditionBits = r[17];
    head.disableTag = Word16At(r, 18);
    head.visibilityTag = Word16At(r, 20);
    head.disableTagType = r[22];
    head.visibilityTagType = r[23];
    head.disabledColor = r[24];
    head.disabledDisplay = r[25];
    head.position = Word16At(r, 26);
    return head;
}

// Compares the size with what is left behind the offset instead of adding the two, so large values
// cannot wrap; the first test keeps the subtraction from going below 0.
bool FitsFile(uint64_t offset, uint64_t size, size_t fileSize)
{
    return offset <= fileSize && size <= fileSize - offset;
}

}  // namespace

uint16_t CMaskRecord::HeadWord(size_t offset) const
{
    return Word16At(m_head.data(), offset);
}

// The low word comes first: the words 0x0010 and 0x0001 give 0x00010010.
uint32_t CMaskRecord::HeadLong(size_t offset) const
{
    return HeadWord(offset) | (uint32_t{HeadWord(offset + 2)} << 16);
}

void CMaskRecord::Clear()
{
    *this = CMaskRecord();
}

bool CMaskRecord::Parse(const std::vector<uint8_t>& file, int objectLimit)
{
    Clear();
    if (file.size() < kHeadSize)
        return false;
    std::copy_n(file.begin(), kHeadSize, m_head.begin());
    const uint32_t staticOffset = HeadLong(56);
    const uint32_t dynamicOffset = HeadLong(62);
    const uint32_t linkOffset = HeadLong(72);
    // Without tag links the object part runs to the end of the file.
    const uint32_t dynamicEnd = linkOffset != 0 ? linkOffset : static_cast<uint32_t>(file.size());
    const uint64_t linkBytes = uint64_t{HeadWord(70)} * 4;
    // The iterator ranges below rely on this order of offsets. A link offset of 0 is accepted only
    // with a link count of 0.
    const bool fits = staticOffset <= dynamicOffset && dynamicOffset <= dynamicEnd && dynamicEnd <= file.size() &&
                      (linkOffset == 0 ? HeadWord(70) == 0 : FitsFile(linkOffset, linkBytes, file.size())) &&
                      FitsFile(HeadLong(78), HeadWord(76), file.size());
    if (!fits) {
        Clear();
        return false;
    }
    m_static.assign(file.begin() + staticOffset, file.begin() + dynamicOffset);
    m_dynamic.assign(file.begin() + dynamicOffset, file.begin() + dynamicEnd);
    if (linkOffset != 0)
        m_tagLinks.assign(file.begin() + linkOffset, file.begin() + linkOffset + static_cast<ptrdiff_t>(linkBytes));
    const auto nameStart = file.begin() + HeadLong(78);
    m_name.assign(nameStart, nameStart + HeadWord(76));
    m_name = m_name.substr(0, m_name.find('\0'));
    if (!TakeObjects(HeadWord(60), objectLimit)) {
        Clear();
        return false;
    }
    return true;
}

// Walks the records by their length words; a length of 0 or one that runs past the part
// ends the walk, so a damaged file shows the objects before the damage.
bool CMaskRecord::TakeObjects(size_t count, int objectLimit)
{
    size_t offset = 0;
    while (m_objects.size() < count && offset + SObjectHead::kSize <= m_dynamic.size()) {
        const SObjectHead head = ReadHead(m_dynamic.data() + offset);
        // The smallest length accepted is 14 words, the 28 bytes of the common head.
        const size_t size = size_t{head.length} * 2;
        if (size < SObjectHead::kSize || size > m_dynamic.size() - offset)
            break;
        // Positions index the mask manager's per-object arrays, so one at or above the limit
        // rejects the whole mask.
        if (head.position >= objectLimit)
            return false;
        m_objects.push_back(head);
        m_objectOffsets.push_back(offset);
        m_objectSizes.push_back(size);
        offset += size;
    }
    return true;
}
