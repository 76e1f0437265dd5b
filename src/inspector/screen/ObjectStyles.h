#pragma once

#include <cstddef>
#include <cstdint>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/MaskRecord.h"

// The text style record of object records and static texts (10 bytes). Bytes 3, 4 and 9
// mean nothing to the drawing and are carried along.
struct STextStyle {
    static constexpr size_t kSize = 10;

    uint16_t textNumber = 0;
    uint8_t font = 0;
    uint8_t byte3 = 0;
    uint8_t byte4 = 0;
    uint8_t textColor = 0;
    uint8_t backColor = 0;
    uint8_t alignment = 0;  // 0 left, 1 centre, any other right
    uint8_t flags = 0;
    uint8_t byte9 = 0;

    static STextStyle Read(const uint8_t* bytes);
    bool TextBlinks() const { return (flags & 0x01) != 0; }
    bool BackgroundBlinks() const { return (flags & 0x02) != 0; }
    bool Transparent() const { return (flags & 0x04) != 0; }
};

// The picture descriptor (two 32-bit words): number and flags with the background colour,
// then the size used for centring.
struct SPictureDescriptor {
    static constexpr size_t kSize = 8;
    static constexpr uint16_t kNoPicture = 0xFFFF;

    uint32_t word1 = kNoPicture;
    uint32_t word2 = 0;

    static SPictureDescriptor Read(const uint8_t* bytes);
    uint16_t Number() const { return static_cast<uint16_t>(word1); }
    bool Centred() const { return (word1 & (1u << 16)) != 0; }
    bool NoBackground() const { return (word1 & (1u << 18)) != 0; }
    bool Blinks() const { return (word1 & (1u << 23)) != 0; }
    uint8_t BackColor() const { return static_cast<uint8_t>(word1 >> 24); }
    int Width() const { return static_cast<int>(word2 & 0xFFFF); }
    int Height() const { return static_cast<int>(word2 >> 16); }
};

// How a disabled object looks: the flag from its disable condition, the colour and the
// display (1 fill with the colour, 2 flat frame, 3 to 5 patterns 1 to 3).
struct SDisplayOverride {
    bool disabled = false;
    uint8_t disabledColor = 0;
    uint8_t disabledDisplay = 0;

    bool FillsWithColor() const { return disabled && disabledDisplay == 1; }
};

// Content kinds of object records.
namespace ContentKind {
inline constexpr uint8_t Text = 0;
inline constexpr uint8_t Color = 1;
inline constexpr uint8_t Picture = 2;
inline constexpr uint8_t Inverse = 3;
inline constexpr uint8_t None = 4;
}  // namespace ContentKind

// The bytes of one state's content of the content kind: 10 for texts, 2 for colours, 8 for
// pictures; inverse and none have none.
size_t ContentStep(uint8_t contentKind);

// One object record of a mask with its head; reads beyond the record give 0.
struct SObjectView {
    const SObjectHead& head;
    const uint8_t* bytes = nullptr;
    size_t size = 0;

    bool Has(size_t at, size_t count) const { return at + count <= size; }
    uint8_t Byte(size_t at) const { return Has(at, 1) ? bytes[at] : 0; }
    uint16_t Word(size_t at) const;
    uint32_t Long(size_t at) const;
    PanelRect Rect() const { return PanelRect{head.x1, head.y1, head.x2, head.y2}; }
};
