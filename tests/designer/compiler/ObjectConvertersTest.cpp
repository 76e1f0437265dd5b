/*
 * Checks the converters that turn a drawn object and its states into the compiled records:
 * rectangles and points, texts, pictures, object headers and caption blocks. The simple geometry
 * tests need no fixture; the others derive from ConverterTest, which adds one drawn object to the
 * context and project of CompilerFixture. A conversion fills a record or an archive, and it can
 * also change the shared context: fonts are added to its list, tag names are collected and
 * problems land in its summary lines. The tests therefore compare both the result and the exact
 * messages, in order. Expected messages are built from the same resource texts, so they follow the
 * wording but pin the number and the arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CompilerFixture.h"
#include "designer/app/PictureImport.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfDisableObj.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

using test::CompilerFixture;

struct RectCase {
    const char* name;
    MaskRect rect;
    CCoRect expected;
};

class CompiledRectTest : public testing::TestWithParam<RectCase> {};

// Drawn y values run downwards as negative numbers, while compiled ones are positive. Only y loses
// its sign: a left edge of -1 comes out as 65535, not as 1.
TEST_P(CompiledRectTest, TakesAbsoluteValuesAndNormalises)
{
    CCoRect out;
    MakeCompiledRect(GetParam().rect, out);
    EXPECT_EQ(out.m_left, GetParam().expected.m_left);
    EXPECT_EQ(out.m_top, GetParam().expected.m_top);
    EXPECT_EQ(out.m_right, GetParam().expected.m_right);
    EXPECT_EQ(out.m_bottom, GetParam().expected.m_bottom);
}

// Mirrored shows the sorting: 50, -60, 10, -20 becomes 50, 60, 10, 20 and then 10, 20, 50, 60.
// AcrossTheTopEdge loses its height, because 5 and -5 both become 5. The last case fixes the order
// of steps: -1 is less than 4, so nothing is swapped, and only then is it cut to 65535. Cutting
// first would make 65535 the larger edge and swap it to the right.
INSTANTIATE_TEST_SUITE_P(Rects, CompiledRectTest,
                         testing::Values(RectCase{"AsDrawn", {10, -20, 50, -60}, {10, 20, 50, 60}},
                                         RectCase{"Mirrored", {50, -60, 10, -20}, {10, 20, 50, 60}},
                                         RectCase{"AcrossTheTopEdge", {0, 5, 20, -5}, {0, 5, 20, 5}},
                                         RectCase{"NegativeLeftIsCutAfterNormalising", {-1, 0, 4, -4}, {65535, 0, 4, 4}}),
                         test::CaseName);

TEST(CompiledPointsTest, TakeAbsoluteYAndCutTo16Bits)
{
    CCoPnt first;
    CCoPnt second;
    MakeCompiledPoints(10, -20, 50, -60, first, second);
    EXPECT_EQ(first.m_x, 10);
    EXPECT_EQ(first.m_y, 20);
    EXPECT_EQ(second.m_x, 50);
    EXPECT_EQ(second.m_y, 60);
    // The sign of y goes before the cut to 16 bits: -70000 becomes 70000 and then 4464. For x
    // there is only the cut, so -1 gives 65535 and 65537 gives 1.
    MakeCompiledPoints(-1, 0, 65537, -70000, first, second);
    EXPECT_EQ(first.m_x, 65535);
    EXPECT_EQ(second.m_x, 1);
    EXPECT_EQ(second.m_y, 70000 - 65536);
}

// Base of the fixtures below. The converters get the object itself and its position text, which
// they need for their messages.
class ConverterTest : public CompilerFixture {
protected:
    ConverterTest() : object(MaskRect{10, -10, 110, -60}, ObjectKind::Text) {}

    std::string Position() const { return ObjectPositionText(object); }
    // Builds the expected line of a message that starts with the object's type and position,
    // followed by its own arguments. The type is read from the object at the time of the call, so
    // a test must set m_nKind before it asks for the line.
    std::string ObjectLine(unsigned id, std::initializer_list<platform::FormatArg> more) const
    {
        std::vector<platform::FormatArg> args{GetObjectTypeText(object.m_nKind), Position()};
        args.insert(args.end(), more.begin(), more.end());
        // text numbers: passed in
        return test::CompileErrorLine(FormatResString(id, args));
    }
    // A state that converts without any message when its number is 10 or, with font slot 1, 20.
    // The number selects the text: 10 is found at index 0 and 20 at index 1, while 99 does not
    // exist. Tests change single fields from here.
    static CStateVfObject TextState(int number)
    {
        CStateVfObject state(number);
        state.m_font = 0;
        state.m_fontSize = 12;
        state.m_align = 2;
        state.m_foreColor = 3;
        state.m_backColor = 9;
        return state;
    }

    CDrawRect object;
};

// Font slot 0 leads to font number 5, which is not yet in the list, so the conversion appends it
// with size 12 as entry 1. The record stores that entry's index, not the font number.
TEST_F(ConverterTest, TextTakesPositionFontAndColours)
{
    CStateVfObject state = TextState(10);
    state.m_blinkBack = 1;
    CCoText out;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    EXPECT_EQ(out.m_textIndex, 0);
    EXPECT_EQ(out.m_fontIndex, 1);  // entry 0 is the system font, never matched
    EXPECT_EQ(out.m_fontAttrA, 3);
    EXPECT_EQ(out.m_fontAttrB, 4);
    EXPECT_EQ(out.m_foreColor, 3);
    EXPECT_EQ(out.m_backColor, 9);
    EXPECT_EQ(out.m_align, 2);
    EXPECT_EQ(out.m_flags, CCoText::kBackBlinks);
    ASSERT_EQ(context.m_fonts.size(), 2u);
    EXPECT_EQ(context.m_fonts[1].m_fontNumber, 5u);
    EXPECT_EQ(context.m_fonts[1].m_fontSize, 12u);
    // Converting also records the use in the text itself, so a conversion is not free of side
    // effects on the project.
    EXPECT_EQ(project.m_textLists[0][0]->m_references, std::vector<unsigned>{0});
    EXPECT_TRUE(context.SummaryLines().empty());
}

// An entry is found again by font and size together: size 12 makes entry 1, size 16 makes entry 2,
// and going back to 12 returns 1. The list ends with three entries, counting the system font.
TEST_F(ConverterTest, SameFontAndSizeShareOneEntry)
{
    CStateVfObject state = TextState(10);
    CCoText out;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    state.m_fontSize = 16;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    EXPECT_EQ(out.m_fontIndex, 2);
    state.m_fontSize = 12;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    EXPECT_EQ(out.m_fontIndex, 1);
    EXPECT_EQ(context.m_fonts.size(), 3u);
}

// The state still carries background colour 9, but a transparent text must store 0 there and say
// so in the flags instead.
TEST_F(ConverterTest, TransparentTextHasNoBackgroundAndBlinks)
{
    CStateVfObject state = TextState(10);
    state.m_transparent = 1;
    state.m_blinkText = 1;
    CCoText out;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    EXPECT_EQ(out.m_backColor, 0);
    EXPECT_EQ(out.m_flags, CCoText::kTransparent | CCoText::kTextBlinks);
}

// The correction from 7 to 1 is written back to the state, so whoever reads that state after the
// conversion sees 1 and no longer the value that was set.
TEST_F(ConverterTest, AlignmentOutOfRangeBecomesCentredInTheStateToo)
{
    CStateVfObject state = TextState(10);
    state.m_align = 7;
    CCoText out;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    EXPECT_EQ(out.m_align, 1);
    EXPECT_EQ(state.m_align, 1);
}

// The same record is used twice on purpose. Text 99 is reported and the conversion stops before it
// writes the colour, so 3 from the first call stays and 60 never arrives. A caller that reuses a
// record would keep the earlier text's data.
TEST_F(ConverterTest, MissingTextLeavesTheRecordAsItWas)
{
    CStateVfObject state = TextState(10);
    CCoText out;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    CStateVfObject missing = TextState(99);
    missing.m_foreColor = 60;
    MakeCompiledText(context, missing, out, context.m_fonts, object, Position());
    EXPECT_EQ(out.m_foreColor, 3);
    EXPECT_EQ(out.m_align, 2);
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{ObjectLine(806, {99})});
}

struct TextProblemCase {
    const char* name;
    int text;
    int fontSlot;
    int foreColor;
    int backColor;
    // Numbers of the expected messages; empty where the state must pass silently.
    std::vector<unsigned> messages;  // in order
};

class TextProblemTest : public ConverterTest, public testing::WithParamInterface<TextProblemCase> {};

// Unlike a missing text, these problems do not stop the conversion: the message is logged and the
// record is filled all the same.
TEST_P(TextProblemTest, ReportsAndStillFills)
{
    const TextProblemCase& c = GetParam();
    CStateVfObject state = TextState(c.text);
    state.m_font = c.fontSlot;
    state.m_foreColor = c.foreColor;
    state.m_backColor = c.backColor;
    CCoText out;
    MakeCompiledText(context, state, out, context.m_fonts, object, Position());
    std::vector<std::string> expected;
    for (unsigned id : c.messages) {
        // The arguments depend on the message: 807 names the font slot and the text, 800 the two
        // names and the text, and the colour messages 980 and 981 the highest colour allowed, 256.
        if (id == 807)
            expected.push_back(ObjectLine(id, {c.fontSlot, c.text}));
        else if (id == 800)
            expected.push_back(ObjectLine(id, {"Panel West", "Greek", c.text}));
        else
            expected.push_back(ObjectLine(id, {256}));
    }
    EXPECT_EQ(context.SummaryLines(), expected);
    // The record keeps just the low byte of a colour, so 256 is stored as 0 and 257 as 1.
    EXPECT_EQ(out.m_foreColor, static_cast<uint8_t>(c.foreColor));
    EXPECT_EQ(out.m_textIndex, c.text == 20 ? 1 : 0);
}

// Colours are accepted up to and including 256; 257 is the first one reported. Text 20 appears
// with two slots: its character set differs from that of the font in slot 0 and agrees with that
// in slot 1, so only the first gives message 800.
INSTANTIATE_TEST_SUITE_P(
    Problems, TextProblemTest,
    testing::Values(TextProblemCase{"Colour256Passes", 10, 0, 256, 256, {}},
                    TextProblemCase{"ForegroundAbove256", 10, 0, 257, 0, {980}},
                    TextProblemCase{"BackgroundAbove256", 10, 0, 1, 300, {981}},
                    TextProblemCase{"SlotTheLanguageLacks", 10, 4, 1, 0, {807}},
                    TextProblemCase{"CharsetOfTheFontDiffers", 20, 0, 1, 0, {800}},
                    TextProblemCase{"CharsetMatchesTheSlotsFont", 20, 1, 1, 0, {}}),
    test::CaseName);

struct BitmapCase {
    const char* name;
    int useBack;
    int width;
    int height;
    MaskRect rect;
    int frameStyle;
    int pictureFlag;
    int mode;  // the project's bitmap handling mode
    uint8_t flags;
    uint8_t backColor;
    uint16_t outWidth;
    uint16_t outHeight;
    // True where the conversion must add a second project entry for a scaled copy of the picture.
    bool scaledEntry;
};

class BitmapConverterTest : public ConverterTest, public testing::WithParamInterface<BitmapCase> {};

// Each case starts with an empty picture list, so the entries counted afterwards come from this
// one call.
TEST_P(BitmapConverterTest, FlagsSizeAndScaling)
{
    const BitmapCase& c = GetParam();
    project.m_projInfo.m_compileOption = c.mode;
    CCoBmp out;
    MakeCompiledBitmap(context, "pump.bmp", c.useBack, c.width, c.height, 12, out, c.rect, c.frameStyle,
                       c.pictureFlag);
    EXPECT_EQ(out.m_flags, c.flags);
    EXPECT_EQ(out.m_backColor, c.backColor);
    EXPECT_EQ(out.m_width, c.outWidth);
    EXPECT_EQ(out.m_height, c.outHeight);
    // Without scaling, the picture has one entry, used once. With scaling, the original stays
    // first with a use count of 0 and bit 0 of its options set, and the copy is added behind it
    // with the object's size. The record must point to the copy, hence the comparison with the
    // last entry.
    ASSERT_EQ(project.m_bitmaps.size(), c.scaledEntry ? 2u : 1u);
    EXPECT_EQ(out.m_bitmapNumber, project.m_bitmaps.back()->m_number);
    EXPECT_EQ(project.m_bitmaps.front()->m_useCount, c.scaledEntry ? 0 : 1);
    if (c.scaledEntry) {
        EXPECT_EQ(project.m_bitmaps.back()->m_width, c.outWidth);
        EXPECT_EQ(project.m_bitmaps.back()->m_height, c.outHeight);
        EXPECT_EQ(project.m_bitmaps.front()->m_options & 1, 1);
    }
    EXPECT_TRUE(context.SummaryLines().empty());
}

// An object of 108 by 68 with frame style 0 loses 8 in each direction to the frame, which leaves
// exactly 100 by 60: flags 5 and no background colour. Style 1 takes 2, so 102 by 62 fits as well,
// and style 2 takes nothing. Scaling needs mode 1, no use of the background and more than 10000
// pixels: 200 by 100 is 20000 and shrinks to 150 by 80, while 100 by 100 is exactly 10000 and
// stays. The scaled picture fills its object too, yet keeps colour 12 and gets flags 1.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BitmapConverterTest,
    testing::Values(
        BitmapCase{"FillsRaisedFrameExactly", 0, 100, 60, {0, 0, 108, -68}, 0, 0, 0, 5, 0, 100, 60, false},
        BitmapCase{"SameObjectWithoutFrame", 0, 100, 60, {0, 0, 108, -68}, 2, 0, 0, 0, 12, 100, 60, false},
        BitmapCase{"SameObjectWithoutFrameUsesBack", 1, 100, 60, {0, 0, 108, -68}, 2, 0, 0, 1, 12, 100, 60, false},
        BitmapCase{"FillsSingleFrameExactly", 0, 100, 60, {0, 0, 102, -62}, 1, 0, 0, 5, 0, 100, 60, false},
        BitmapCase{"PictureFlag", 0, 10, 10, {0, 0, 50, -50}, 2, 1, 1, 0x80, 12, 10, 10, false},
        BitmapCase{"LargePictureScaledToTheObject", 0, 200, 100, {0, 0, 150, -80}, 2, 0, 1, 1, 12, 150, 80, true},
        BitmapCase{"LargePictureWithBackIsNotScaled", 1, 200, 100, {0, 0, 150, -80}, 2, 0, 1, 1, 12, 200, 100,
                   false},
        BitmapCase{"LargePictureKeptInMode0", 0, 200, 100, {0, 0, 150, -80}, 2, 0, 0, 0, 12, 200, 100, false},
        BitmapCase{"ExactlyTenThousandPixelsKept", 0, 100, 100, {0, 0, 150, -80}, 2, 0, 1, 0, 12, 100, 100,
                   false}),
    test::CaseName);

// 0xFFFF stands for no picture, and the project's list must not gain an entry for it.
TEST_F(ConverterTest, PictureWithoutNameHasNoNumber)
{
    CCoBmp out;
    MakeCompiledBitmap(context, "", 0, 0, 0, 0, out, object.m_rect, 2, 0);
    EXPECT_EQ(out.m_bitmapNumber, 0xFFFF);
    EXPECT_TRUE(project.m_bitmaps.empty());
}

// The size is reported but not reduced: the record still carries the full width of 641.
TEST_F(ConverterTest, PictureLargerThanThePanelIsReported)
{
    CCoBmp out;
    MakeCompiledBitmap(context, "wide.bmp", 1, 641, 20, 0, out, object.m_rect, 2, 0);
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{test::CompileErrorLine(FormatResString(221, {641, 20, "wide.bmp"}))});
    EXPECT_EQ(out.m_width, 641);
}

class HeaderTest : public ConverterTest {
protected:
    // Stores the kind in the shared object, so an ObjectLine built afterwards names the kind that
    // was converted. Type 1000, display mode 3 and object index 5 are fixed and come back in the
    // header.
    CDObjHeader Build(int kind, const CVfDisableObj& condition, int allowDisable = 1, int frameStyle = 0)
    {
        object.m_nKind = kind;
        CDObjHeader header;
        BuildObjHeader(context, header, 1000, object, frameStyle, 3, 0, 0, condition, 5, allowDisable, 0, 0);
        return header;
    }
    // Bit 0 of flags and values belongs to the disable tag, bit 1 to the hide tag. The colour
    // 0x107 is wider than a byte on purpose: the header must hold 7.
    static CVfDisableObj Condition(const std::string& disable, const std::string& hide, int flags, int values)
    {
        CVfDisableObj condition;
        condition.m_disableTag = disable;
        condition.m_hideTag = hide;
        condition.m_flags = flags;
        condition.m_values = values;
        condition.m_mode = 2;
        condition.m_color = 0x107;
        return condition;
    }
};

// Tag number 0xFFFF means that the condition is not there. The kind is a flag display, which takes
// no touch, so the input mode is 0 too.
TEST_F(HeaderTest, WithoutConditionNoTags)
{
    const CDObjHeader header = Build(ObjectKind::FlagDisplay, CVfDisableObj());
    EXPECT_EQ(header.m_type, 1000);
    EXPECT_EQ(header.m_rect.m_left, 10);
    EXPECT_EQ(header.m_rect.m_top, 10);
    EXPECT_EQ(header.m_rect.m_right, 110);
    EXPECT_EQ(header.m_rect.m_bottom, 60);
    EXPECT_EQ(header.m_displayMode, 3);
    EXPECT_EQ(header.m_objectIndex, 5);
    EXPECT_EQ(header.m_condFlags, 0);
    EXPECT_EQ(header.m_disableTag, 0xFFFF);
    EXPECT_EQ(header.m_hideTag, 0xFFFF);
    EXPECT_EQ(header.m_inputMode, 0);
    EXPECT_TRUE(context.SummaryLines().empty());
}

// Flags 3 switches both conditions on. Values 2 has bit 0 clear and bit 1 set, so of the bits for
// zero only kOperableWhenZero appears, the one for the disable tag.
TEST_F(HeaderTest, ConditionsTakeTagsAndZeroBits)
{
    const CDObjHeader header = Build(ObjectKind::Button, Condition("LAMP", "MOTOR", 3, 2));
    EXPECT_EQ(header.m_condFlags, CDObjHeader::kHasDisable | CDObjHeader::kHasVisibility |
                                      CDObjHeader::kOperableWhenZero);
    EXPECT_EQ(header.m_disableTag, 4);
    EXPECT_EQ(header.m_hideTag, 7);
    EXPECT_EQ(header.m_disableKind, 2);
    EXPECT_EQ(header.m_hideKind, 2);
    EXPECT_EQ(header.m_disableColor, 7);
    EXPECT_EQ(header.m_disableMode, 2);
    EXPECT_TRUE(context.SummaryLines().empty());
    // The names are collected as the header is built, the disable tag before the hide tag.
    EXPECT_EQ(context.m_maskTagNames, (std::vector<std::string>{"LAMP", "MOTOR"}));
}

TEST_F(HeaderTest, ConditionProblems)
{
    // The expected lines in the table are built before the first Build call, so the kind has to be
    // set here already. Otherwise ObjectLine would name a text object.
    object.m_nKind = ObjectKind::Button;
    const std::string type = GetObjectTypeText(ObjectKind::Button);
    struct Case {
        CVfDisableObj condition;
        int allowDisable;
        int frameStyle;
        std::vector<std::string> lines;
    };
    // In order: the same tag with the same value for both conditions, a disable condition on an
    // object that does not allow one, a disable condition together with frame style 1, and a tag
    // that the project does not know. The tag "#NONE" is not looked up here, as flags 1 leaves the
    // hide condition off.
    const std::vector<Case> cases = {
        {Condition("LAMP", "LAMP", 3, 3), 1, 0, {ObjectLine(775, {})}},
        {Condition("LAMP", "#NONE", 1, 1), 0, 0, {ObjectLine(521, {})}},
        {Condition("LAMP", "#NONE", 1, 1), 1, 1, {test::CompileErrorLine(FormatResString(520, {LoadResString(516), type, Position()}))}},
        {Condition("GONE", "#NONE", 1, 1), 1, 0, {test::CompileErrorLine(FormatResString(1629, {type, Position(), "GONE"}))}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The summary grows over the whole test, so without clearing it a case would also see the
        // lines of those before it.
        context.ClearLog();
        Build(ObjectKind::Button, cases[i].condition, cases[i].allowDisable, cases[i].frameStyle);
        EXPECT_EQ(context.SummaryLines(), cases[i].lines);
    }
}

struct TouchCase {
    const char* name;
    int kind;
    int delayed;
    int doubled;
    int allowDisable;
    int bit7;
    int bit6;
    uint8_t inputMode;
};

class TouchModeTest : public ConverterTest, public testing::WithParamInterface<TouchCase> {};

// The header is built without a condition, so the input mode depends only on the kind, the touch
// settings and allowDisable.
TEST_P(TouchModeTest, ByKind)
{
    const TouchCase& c = GetParam();
    object.m_nKind = c.kind;
    CDObjHeader header;
    BuildObjHeader(context, header, 1, object, 0, 0, c.delayed, c.doubled, CVfDisableObj(), 0, c.allowDisable, c.bit7,
                   c.bit6);
    EXPECT_EQ(header.m_inputMode, c.inputMode);
}

// The low part is 1 for a plain touch, 2 for delayed and 3 for double; bit7 adds 0x80 and bit6
// adds 0x40, so delayed with bit7 is 0x82 and double with bit6 is 0x43. With allowDisable 0, kinds
// 14 and 17 lose the mode altogether, but kind 18 keeps it. Kind 15 takes the low part and drops
// both bits, and kinds 12 and 23 stay 0 whatever is set.
INSTANTIATE_TEST_SUITE_P(Kinds, TouchModeTest,
                         testing::Values(TouchCase{"ButtonTouch", 10, 0, 0, 1, 0, 0, 1},
                                         TouchCase{"ButtonDelayedMomentary", 10, 1, 0, 1, 1, 0, 0x82},
                                         TouchCase{"SwitchDoubleBit6", 11, 0, 1, 1, 0, 1, 0x43},
                                         TouchCase{"RecipeRefusingDisable", 17, 0, 0, 0, 1, 1, 0},
                                         TouchCase{"FunctionKeyDelayedRefusingDisable", 18, 1, 0, 0, 1, 0, 0x82},
                                         TouchCase{"HelpButtonTouch", 22, 0, 0, 1, 0, 0, 1},
                                         TouchCase{"ValueEntryWithoutFunction", 14, 1, 0, 0, 1, 1, 0},
                                         TouchCase{"BargraphDelayedNoBits", 15, 1, 0, 1, 1, 1, 2},
                                         TouchCase{"TextDisplayDouble", 20, 0, 1, 9, 0, 0, 3},
                                         TouchCase{"FlagDisplayNever", 12, 1, 1, 1, 1, 1, 0},
                                         TouchCase{"HelpWindowNever", 23, 0, 0, 1, 0, 0, 0}),
                         test::CaseName);

struct BlockSizeCase {
    const char* name;
    int displayMode;
    int tableIndex;
    int count;
    int kind;
    // Counted in 16-bit words, not in bytes.
    int size;
    int captions;
};

class StateBlockSizeTest : public ConverterTest, public testing::WithParamInterface<BlockSizeCase> {};

TEST_P(StateBlockSizeTest, CountsAndWords)
{
    const BlockSizeCase& c = GetParam();
    StateList states;
    for (int i = 0; i < 3; ++i)
        states.push_back(std::make_unique<CStateVfObject>(i));
    // A value that no case expects, so the test fails if the function leaves the count unwritten.
    int captions = -5;
    EXPECT_EQ(GetStateBlockSize(context, states, c.displayMode, &captions, c.tableIndex, c.count, c.kind), c.size);
    EXPECT_EQ(captions, c.captions);
}

// A text takes 5 words, a colour 1 and a bitmap 4, so three states need 15, 3 or 12. Modes 3 and 4
// need no words but still report the count. Count -1 means all states, here three; kinds 2 and 3
// force two captions even when 9 is given. A tag type table decides the count instead: table 0
// gives 9 and table 4 gives 2, although there are three states.
INSTANTIATE_TEST_SUITE_P(Blocks, StateBlockSizeTest,
                         testing::Values(BlockSizeCase{"AllStatesAsTexts", 0, kNoTagTypeTable, -1, 0, 15, 3},
                                         BlockSizeCase{"AllStatesAsColours", 1, kNoTagTypeTable, -1, 0, 3, 3},
                                         BlockSizeCase{"AllStatesAsBitmaps", 2, kNoTagTypeTable, -1, 0, 12, 3},
                                         BlockSizeCase{"Mode3NoCaptions", 3, kNoTagTypeTable, -1, 0, 0, 3},
                                         BlockSizeCase{"Mode4NoCaptions", 4, kNoTagTypeTable, 5, 1, 0, 5},
                                         BlockSizeCase{"TypeTwoTakesTwo", 0, kNoTagTypeTable, 9, 2, 10, 2},
                                         BlockSizeCase{"TypeThreeTakesTwo", 1, kNoTagTypeTable, 9, 3, 2, 2},
                                         BlockSizeCase{"CountGiven", 1, kNoTagTypeTable, 9, 0, 9, 9},
                                         BlockSizeCase{"ByteTagTable", 1, 0, -1, 0, 9, 9},
                                         BlockSizeCase{"BitTagTable", 1, 4, -1, 0, 2, 2}),
                         test::CaseName);

// The lengths must agree with GetStateBlockSize: two texts are 20 bytes or 10 words, two colours 4
// bytes or 2 words, and modes 3 and 4 write nothing.
TEST_F(ConverterTest, CaptionsByDisplayMode)
{
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(TextState(10)));
    states.push_back(std::make_unique<CStateVfObject>(TextState(20)));
    // Text 20 needs the font of slot 1 to match its character set. This is a second font, so its
    // caption names entry 2 where the first names entry 1.
    states[1]->m_font = 1;
    states[1]->m_value = 20;
    struct Case {
        int mode;
        int count;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        // Per text: index (2), font, attributes A and B, colours, alignment, flags, spare.
        {0, 2, {0, 0, 1, 3, 4, 3, 9, 2, 0, 0, 1, 0, 2, 3, 4, 3, 9, 2, 0, 0}},
        // Per colour: the state value's low byte and 0.
        {1, 2, {10, 0, 20, 0}},
        {3, 2, {}},
        {4, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        platform::Archive archive;
        MakeObjCaption(nullptr, states, c.mode, archive, c.count, object.m_rect, 0, context, object, Position());
        EXPECT_EQ(archive.Bytes(), c.bytes);
    }
}

// One state but three captions asked for: the two that are missing are written as zeros. The block
// keeps its 3 words, so whatever follows it in the data stays at the expected place.
TEST_F(ConverterTest, CaptionsOfMissingStatesKeepTheLength)
{
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(TextState(10)));
    platform::Archive archive;
    MakeObjCaption(nullptr, states, 1, archive, 3, object.m_rect, 0, context, object, Position());
    EXPECT_EQ(archive.Bytes(), (std::vector<uint8_t>{10, 0, 0, 0, 0, 0}));
}

// The object's kind is set first, as the message at the end names it. A caption without a picture
// is reported and still written with its full 8 bytes.
TEST_F(ConverterTest, BitmapCaptionOfOneStateWithoutPicture)
{
    object.m_nKind = ObjectKind::HelpButton;
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>());
    states[0]->m_name = "";
    states[0]->m_fontSize = 0;
    states[0]->m_align = 0;
    states[0]->m_backColor = 0;
    platform::Archive archive;
    MakeObjCaption(nullptr, states, 2, archive, 1, object.m_rect, 2, context, object, Position());
    // Number 0xFFFF, flags 0, background 0, width 0, height 0.
    EXPECT_EQ(archive.Bytes(), (std::vector<uint8_t>{0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(context.SummaryLines(), std::vector<std::string>{ObjectLine(746, {})});
}

// Two states name the same missing file. Each is reported by itself, so the line appears twice,
// but they share one project entry with a use count of 2. Both records are still written, 8 bytes
// each.
TEST_F(ConverterTest, BitmapCaptionOfMissingPicture)
{
    // In mode 0 pictures are not scaled, so no second entry can come from there.
    project.m_projInfo.m_compileOption = 0;
    StateList states;
    for (int i = 0; i < 2; ++i) {
        states.push_back(std::make_unique<CStateVfObject>());
        states[static_cast<size_t>(i)]->m_name = "gone.bmp";
        states[static_cast<size_t>(i)]->m_fontSize = 20;
        states[static_cast<size_t>(i)]->m_align = 10;
    }
    platform::Archive archive;
    MakeObjCaption(nullptr, states, 2, archive, 2, object.m_rect, 2, context, object, Position());
    EXPECT_EQ(archive.Bytes().size(), 16u);
    const std::string line = test::CompileErrorLine(FormatResString(431, {"gone.bmp", Position()}));
    EXPECT_EQ(context.SummaryLines(), (std::vector<std::string>{line, line}));
    ASSERT_EQ(project.m_bitmaps.size(), 1u);
    EXPECT_EQ(project.m_bitmaps[0]->m_useCount, 2);
}

}  // namespace
