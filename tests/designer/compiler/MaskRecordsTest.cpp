#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/compiler/CoBmp.h"
#include "designer/compiler/CoPnt.h"
#include "designer/compiler/CoRect.h"
#include "designer/compiler/CoText.h"
#include "designer/compiler/DObjHeader.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

namespace {

using test::Bytes;
using test::Hex;

struct RecordCase {
    const char* name;
    std::function<void(platform::Archive&)> write;
    Bytes golden;
};

class CompiledRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(CompiledRecordTest, WritesTheLayoutFieldByField)
{
    platform::Archive archive;
    GetParam().write(archive);
    EXPECT_EQ(archive.Bytes(), GetParam().golden);
}

TEST_P(CompiledRecordTest, WritesNothingWhenLoading)
{
    const Bytes input(64, 0xAA);
    platform::Archive archive(input);
    GetParam().write(archive);
    EXPECT_EQ(archive.Position(), 0u);
}

std::vector<RecordCase> CoordinateCases()
{
    CCoPnt point;
    point.m_x = 0x1234;
    point.m_y = 65535;
    CCoRect rect;
    rect.m_left = 1;
    rect.m_top = 2;
    rect.m_right = 0x0300;
    rect.m_bottom = 0x0401;
    CCoText text;
    text.m_textIndex = 0x0102;
    text.m_fontIndex = 3;
    text.m_fontAttrA = 4;
    text.m_fontAttrB = 5;
    text.m_foreColor = 6;
    text.m_backColor = 7;
    text.m_align = 2;
    text.m_flags = CCoText::kTransparent | CCoText::kTextBlinks;
    CCoBmp bitmap;
    bitmap.m_bitmapNumber = 9;
    bitmap.m_flags = CCoBmp::kUsesBackColor | CCoBmp::kFillsObject | CCoBmp::kPictureFlag;
    bitmap.m_backColor = 0x21;
    bitmap.m_width = 640;
    bitmap.m_height = 480;
    CDObjHeader head;
    head.m_length = 16;
    head.m_prevLength = 22;
    head.m_type = 1001;
    head.m_rect = rect;
    head.m_frameStyle = 3;
    head.m_inputMode = 0x82;
    head.m_displayMode = 1;
    head.m_condFlags = 0x43;
    head.m_disableTag = 4;
    head.m_hideTag = 0x0107;
    head.m_disableKind = 2;
    head.m_hideKind = 1;
    head.m_disableColor = 0xF9;
    head.m_disableMode = 5;
    head.m_objectIndex = 0x0203;
    return {
        {"PointDefault", [](platform::Archive& a) { CCoPnt().Serialize(a); }, Hex("00 00 00 00")},
        // x, y
        {"Point", [point](platform::Archive& a) { point.Serialize(a); }, Hex("34 12  FF FF")},
        {"RectDefault", [](platform::Archive& a) { CCoRect().Serialize(a); }, Hex("00 00 00 00 00 00 00 00")},
        // left, top, right, bottom
        {"Rect", [rect](platform::Archive& a) { rect.Serialize(a); }, Hex("01 00  02 00  00 03  01 04")},
        // index 0, font 0, attributes 1 1, colours 0 0, centred, no flags, spare
        {"TextDefault", [](platform::Archive& a) { CCoText().Serialize(a); }, Hex("00 00 00 01 01 00 00 01 00 00")},
        // index (2), font, attribute A, attribute B, fore, back, alignment, flags, spare
        {"Text", [text](platform::Archive& a) { text.Serialize(a); }, Hex("02 01  03  04  05  06  07  02  05  00")},
        // number 0xFFFF, flags 0, back 0, width 0, height 0
        {"BitmapDefault", [](platform::Archive& a) { CCoBmp().Serialize(a); }, Hex("FF FF 00 00 00 00 00 00")},
        // number, flags, back, width, height
        {"Bitmap", [bitmap](platform::Archive& a) { bitmap.Serialize(a); }, Hex("09 00  85  21  80 02  E0 01")},
        // lengths, type 0, rectangle 0, modes 0, tags 0xFFFF, kinds, colour, mode, index 0
        {"DynamicHeadDefault", [](platform::Archive& a) { CDObjHeader().Serialize(a); },
         Hex("00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00  FF FF FF FF  00 00 00 00  00 00")},
        {"DynamicHead", [head](platform::Archive& a) { head.Serialize(a); },
         Hex("10 00  16 00  E9 03"            // length, previous length, type 1001
             "01 00 02 00 00 03 01 04"        // rectangle
             "03  82  01  43"                 // frame, touch, display mode, condition flags
             "04 00  07 01"                   // disable tag, visibility tag
             "02  01  F9  05"                 // kinds, disabled colour and mode
             "03 02")},                       // object index
    };
}

INSTANTIATE_TEST_SUITE_P(Coordinates, CompiledRecordTest, testing::ValuesIn(CoordinateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
