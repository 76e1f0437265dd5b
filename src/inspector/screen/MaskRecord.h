#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The common head of a dynamic object record (the first 28 bytes).
struct SObjectHead {
    static constexpr size_t kSize = 28;

    uint16_t length = 0;  // in 16-bit words
    uint16_t type = 0;
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;
    uint8_t frameStyle = 0;
    uint8_t touchBits = 0;
    uint8_t contentKind = 0;
    uint8_t conditionBits = 0;
    uint16_t disableTag = 0;
    uint16_t visibilityTag = 0;
    uint8_t disableTagType = 0;
    uint8_t visibilityTagType = 0;
    uint8_t disabledColor = 0;
    uint8_t disabledDisplay = 0;
    uint16_t position = 0;

    int TouchMode() const { return touchBits & 0x0F; }
    bool InputRepeatedWhileHeld() const { return (touchBits & 0x40) != 0; }
    bool InputOnPressAndRelease() const { return (touchBits & 0x80) != 0; }
    bool HasDisableCondition() const { return (conditionBits & 0x01) != 0; }
    bool HasVisibilityCondition() const { return (conditionBits & 0x02) != 0; }
    bool DisableInverted() const { return (conditionBits & 0x40) != 0; }
    bool VisibilityInverted() const { return (conditionBits & 0x80) != 0; }
};

// Object type codes.
namespace ObjectType {
inline constexpr uint16_t MaskChange = 1000;
inline constexpr uint16_t Button = 1001;
inline constexpr uint16_t Switch = 1002;
inline constexpr uint16_t FlagDisplay = 1003;
inline constexpr uint16_t ValueDisplay = 1004;
inline constexpr uint16_t ValueEntry = 1005;
inline constexpr uint16_t Bargraph = 1006;
inline constexpr uint16_t CurveDiagram = 1007;
inline constexpr uint16_t Recipe = 1008;
inline constexpr uint16_t AlarmList = 1009;
inline constexpr uint16_t PlcText = 1010;
inline constexpr uint16_t TimeDate = 1011;
inline constexpr uint16_t HelpButton = 1012;
inline constexpr uint16_t HelpWindow = 1013;
inline constexpr uint16_t FunctionKey = 2000;
}  // namespace ObjectType

// One compiled mask as the mask manager holds it: the 82-byte head as stored, the static
// graphics part, the dynamic object part with the place of each object record, the tag
// links and the name. Every count, length and offset is checked against the file when
// the record is made, so the walks over it never leave its buffers.
class CMaskRecord {
public:
    static constexpr size_t kHeadSize = 82;

    // Takes the parts of a whole mask file. False (and an empty record) when the head's
    // offsets do not fit the file, or an object's position reaches the object limit.
    bool Parse(const std::vector<uint8_t>& file, int objectLimit);
    void Clear();

    const std::array<uint8_t, kHeadSize>& Head() const { return m_head; }
    uint8_t HeadByte(size_t offset) const { return m_head[offset]; }
    uint16_t HeadWord(size_t offset) const;
    uint32_t HeadLong(size_t offset) const;

    uint8_t BackgroundColor() const { return m_head[36]; }
    bool HasNoBackgroundFill() const { return (m_head[37] & 0x04) != 0; }
    uint8_t Kind() const { return m_head[48]; }
    uint16_t ScreenSaverMinutes() const { return HeadWord(32); }
    uint16_t InactivityMask() const { return HeadWord(46); }
    uint16_t StaticCount() const { return HeadWord(54); }

    const std::vector<uint8_t>& StaticPart() const { return m_static; }
    const std::vector<uint8_t>& DynamicPart() const { return m_dynamic; }
    const std::vector<uint8_t>& TagLinks() const { return m_tagLinks; }
    const std::string& Name() const { return m_name; }

    // The object records in file order (the last drawn on top).
    size_t ObjectCount() const { return m_objects.size(); }
    const SObjectHead& Object(size_t index) const { return m_objects[index]; }
    // The record's bytes from its start; at least the common head, at most its length.
    const uint8_t* ObjectBytes(size_t index) const { return m_dynamic.data() + m_objectOffsets[index]; }
    size_t ObjectSize(size_t index) const { return m_objectSizes[index]; }

private:
    bool TakeObjects(size_t count, int objectLimit);

    std::array<uint8_t, kHeadSize> m_head{};
    std::vector<uint8_t> m_static;
    std::vector<uint8_t> m_dynamic;
    std::vector<uint8_t> m_tagLinks;
    std::string m_name;
    std::vector<SObjectHead> m_objects;
    std::vector<size_t> m_objectOffsets;
    std::vector<size_t> m_objectSizes;
};
