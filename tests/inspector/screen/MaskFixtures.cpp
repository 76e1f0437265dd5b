#include "MaskFixtures.h"

namespace screentest {

namespace {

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
    b[48] = kind;
    Put32(b, 56, CMaskRecord::kHeadSize);
    Put16(b, 60, static_cast<uint32_t>(objects.size()));
    Put32(b, 62, CMaskRecord::kHeadSize);
    Put32(b, 78, CMaskRecord::kHeadSize);
    for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectSpec& o = objects[i];
        std::vector<uint8_t> r(kRecordSize, 0);
        Put16(r, 0, kRecordSize / 2);
        Put16(r, 2, i == 0 ? 0 : kRecordSize / 2);
        Put16(r, 4, o.type);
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

}  // namespace screentest
