/*
 * Tests the PLC text and the time/date objects, along with the functions that read and write a PLC
 * text. SetUp writes a project file with three text messages and loads messages and tag
 * definitions from it, so that text variables 0 to 2 exist. Many drawing tests place two objects
 * side by side, one using the feature and one showing the expected text literally, and compare
 * their areas pixel by pixel. Redraw tests paint over the objects first and then look for which of
 * them came back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcMessageFixture.h"
#include "inspector/screen/ObjectKinds.h"
#include "support/CaseNames.h"

using namespace screentest;

namespace {

using test::PrintTo;

constexpr uint8_t kText = 60;
constexpr uint8_t kBack = 61;
constexpr uint8_t kCover = 99;
// PLC-TEXT 0: 8 bytes and 8 elements; PLC-TEXT 1: 6 bytes and 4 elements; PLC-TEXT 2:
// 200 bytes and 200 elements, more than the text variable holds.
constexpr uint16_t kPlainText = 0;
constexpr uint16_t kShortText = 1;
constexpr uint16_t kOversizedText = 2;
constexpr uint16_t kMissingText = 3;

// A frameless PLC text object at (x, y) to (x + 200, y + 40) on the message, with the key
// code and the length-byte flag; text colour 60 on 61.
RecordBytes PlcTextObject(int16_t x, uint16_t message, uint8_t keyCode = 0, uint8_t flags = 0, uint16_t position = 0,
                          int16_t y = 100)
{
    RecordBytes r = ObjectHead(ObjectType::PlcText, x, y, static_cast<int16_t>(x + 200), static_cast<int16_t>(y + 40), 2,
                               1, 0, position);
    return r.U16(28, message).U8(30, keyCode).U8(31, flags).Style(32, 0, 0, kText, kBack);
}

// A frameless time/date object at (x, y) to (x + 200, y + 40) showing the format number.
RecordBytes TimeDateObject(int16_t x, uint16_t format, uint16_t position, uint8_t styleFlags = 0, int16_t y = 200)
{
    RecordBytes r = ObjectHead(ObjectType::TimeDate, x, y, static_cast<int16_t>(x + 200), static_cast<int16_t>(y + 40), 2,
                               1, 0, position);
    return r.U16(28, format).U8(30, 0).U8(31, 0).Style(32, 0, 0, kText, kBack, 0, styleFlags);
}

CRuntimeClock Clock(int hour, int minute, int second)
{
    // The date is always 5 March 2001, and the 12-hour switch keeps its default, so tests vary
    // only the time.
    CRuntimeClock clock;
    clock.year = 2001;
    clock.month = 3;
    clock.day = 5;
    clock.hour = static_cast<uint8_t>(hour);
    clock.minute = static_cast<uint8_t>(minute);
    clock.second = static_cast<uint8_t>(second);
    return clock;
}

class TextTimeObjectTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        test::MessageProjectFile file;
        file.Channels(1);
        file.Add(14, test::Message({test::On(0, 1, 8, 8)}, -1, 102, test::FirstTags(8)));
        file.Add(14, test::Message({test::On(0, 2, 6, 8)}, -1, 102, test::FirstTags(4)));
        file.Add(14, test::Message({test::On(0, 3, 200, 8)}, -1, 102, test::FirstTags(200)));
        // One build serves both loaders: it is written to the project folder, and its bytes are
        // also passed to each loader next to its own open file.
        const test::GoldenBytes bytes = file.Build();
        const auto path = folder.Path() / "APPL" / "P.VFX";
        bytes.WriteTo(path);
        CRuntimeFile messagesFile;
        ASSERT_TRUE(messagesFile.Open(path.string(), CRuntimeFile::Mode::Read));
        ASSERT_TRUE(plc.LoadMessages(messagesFile, bytes.Bytes().data()));
        CRuntimeFile tagsFile;
        ASSERT_TRUE(tagsFile.Open(path.string(), CRuntimeFile::Mode::Read));
        ASSERT_TRUE(tagImage.LoadDefinitions(tagsFile, bytes.Bytes().data()));
        tagImage.BuildStatusIndex();
        tagImage.InitValues();
        ASSERT_TRUE(project.Load("P", true));
        g_project = &project;
        g_plcMessageManager = &plc;
        // The lambda looks at the map when a format is needed, so a test can fill formats after
        // SetUp. A number that is not in the map returns false.
        manager.Painter().SetDateFormatSource([this](int number, std::string& format) {
            const auto found = formats.find(number);
            if (found == formats.end())
                return false;
            format = found->second;
            return true;
        });
    }

    void StoreRaw(uint16_t n, const std::vector<uint8_t>& bytes)
    {
        // GetTagDef makes variable n the current one, and CurrentText points into it, so the call
        // has to come first. Bytes stored this way are not announced as a change, and bytes behind
        // the given ones stay as they were.
        ASSERT_TRUE(tagImage.GetTagDef(CTagImage::kTextVariable, n));
        std::copy(bytes.begin(), bytes.end(), tagImage.CurrentText());
    }
    std::vector<uint8_t> Buffer(uint16_t n, size_t count)
    {
        tagImage.GetTagDef(CTagImage::kTextVariable, n);
        // The count may go beyond the message, which lets a test see whether the bytes behind it
        // were touched.
        return std::vector<uint8_t>(tagImage.CurrentText(), tagImage.CurrentText() + count);
    }
    // The colours of the area of an object, relative to its corner.
    std::vector<int> Area(int x1, int y1)
    {
        // The 200 by 40 colours are collected row by row, so two equal results mean identical
        // pictures wherever the objects lie.
        std::vector<int> colors;
        for (int y = y1; y < y1 + 40; ++y)
            for (int x = x1; x < x1 + 200; ++x)
                colors.push_back(Pixel(x, y));
        return colors;
    }
    void Cover(int x1, int y1, int x2, int y2)
    {
        // Objects are hidden under colour 99, so a pixel that still shows 99 afterwards was not
        // redrawn.
        graphic.SetActivePage(0);
        graphic.SetFillColor(kCover);
        graphic.SetLineSize(1, 1);
        graphic.FillRectR(PanelRect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                                    static_cast<int16_t>(y2)});
    }
    // One cycle after the clock turned by a second.
    void NextSecond(const CRuntimeClock& clock)
    {
        // The new time and the elapsed second must both be set before the mask is asked for a
        // redraw. The second is taken back afterwards so that a later redraw does not count it
        // again.
        g_runtimeClock = clock;
        g_secondsElapsed = 1;
        if (manager.IsRedrawPending())
            manager.RedrawMask();
        g_secondsElapsed = 0;
    }

    CPlcMessageManager plc;
    CProject project;
    std::map<int, std::string> formats;
};

struct ReadCase {
    const char* name;
    uint16_t message;
    bool lengthByte;
    std::vector<uint8_t> stored;
    const char* text;
};

class PlcTextReadCases : public TextTimeObjectTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(PlcTextReadCases, TheTextVariableIsReadUpToItsBounds)
{
    StoreRaw(GetParam().message, GetParam().stored);
    // The old content must be replaced in each case, even where the result is empty.
    std::string text = "old";
    ASSERT_TRUE(ReadPlcTextString(GetParam().lengthByte, GetParam().message, text));
    EXPECT_EQ(text, GetParam().text);
}

// Without a length byte the text ends at the first zero or at the element count. With it, byte 0
// gives the length, limited to one less than the element count because that byte uses up an
// element: with 4 elements both 200 and 4 give three characters.
const ReadCase kReadCases[] = {
    {"UpToTheFirstZero", kPlainText, false, {'A', 'B', 'C', 0, 'D'}, "ABC"},
    {"UpToTheElementCount", kShortText, false, {'A', 'B', 'C', 'D', 'E', 'F'}, "ABCD"},
    {"LengthByteGivesTheLength", kPlainText, true, {3, 'X', 'Y', 'Z', 'W'}, "XYZ"},
    {"LengthByteAboveTheElementCount", kShortText, true, {200, 'A', 'B', 'C', 'D', 'E'}, "ABC"},
    {"LengthByteOnTheElementCount", kShortText, true, {4, 'A', 'B', 'C', 'D', 'E'}, "ABC"},
    {"LengthByteZero", kShortText, true, {0, 'A', 'B'}, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, PlcTextReadCases, testing::ValuesIn(kReadCases), test::CaseName);

TEST_F(TextTimeObjectTest, AMissingMessageOrTextVariableReadsAndWritesNothing)
{
    std::string text;
    // SetUp creates only messages 0 to 2, so 3 does not exist, and 0xFFFF means no message.
    EXPECT_FALSE(ReadPlcTextString(false, kMissingText, text));
    EXPECT_FALSE(ReadPlcTextString(false, 0xFFFF, text));
    EXPECT_FALSE(WritePlcTextString(false, kMissingText, "ABC"));
    EXPECT_FALSE(WritePlcTextString(true, 0xFFFF, "ABC"));
}

TEST_F(TextTimeObjectTest, AWrittenTextIsCutToTheByteCountAndOneLessWithTheLengthByte)
{
    // Ten bytes are stored although the message has eight, so the last two, d and o, must survive
    // both writes.
    StoreRaw(kPlainText, {'o', 'l', 'd', 'o', 'l', 'd', 'o', 'l', 'd', 'o'});
    ASSERT_TRUE(WritePlcTextString(false, kPlainText, "ABCDEFGHIJ"));
    EXPECT_EQ(Buffer(kPlainText, 10), (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'd', 'o'}));
    ASSERT_TRUE(WritePlcTextString(false, kPlainText, "AB"));
    EXPECT_EQ(Buffer(kPlainText, 10), (std::vector<uint8_t>{'A', 'B', 0, 0, 0, 0, 0, 0, 'd', 'o'}))
        << "the byte count is cleared first";
    // Writing is limited by the byte count, not by the 4 elements: of 6 bytes one holds the
    // length, which leaves 5 characters.
    ASSERT_TRUE(WritePlcTextString(true, kShortText, "ABCDEFGHIJ"));
    EXPECT_EQ(Buffer(kShortText, 7), (std::vector<uint8_t>{5, 'A', 'B', 'C', 'D', 'E', 0}));
    EXPECT_TRUE(tagImage.IsInChangeList(CTagImage::kTextVariable, kShortText));
}

TEST_F(TextTimeObjectTest, CountsBeyondTheTextVariableStopAtIts128Bytes)
{
    // The message claims 200 bytes but the variable holds 128. With a length byte 127 characters
    // remain, and that is also the number stored in it.
    ASSERT_TRUE(WritePlcTextString(false, kOversizedText, std::string(300, 'x')));
    std::string text;
    ASSERT_TRUE(ReadPlcTextString(false, kOversizedText, text));
    EXPECT_EQ(text, std::string(128, 'x'));
    ASSERT_TRUE(WritePlcTextString(true, kOversizedText, std::string(300, 'y')));
    EXPECT_EQ(Buffer(kOversizedText, 1)[0], 127);
    ASSERT_TRUE(ReadPlcTextString(true, kOversizedText, text));
    EXPECT_EQ(text, std::string(127, 'y'));
}

TEST_F(TextTimeObjectTest, AStoredEntryIsQueuedForThePlc)
{
    // The channel is made an active PC driver before the entry is stored, so that there is a
    // connection to queue the write for.
    g_channelStates[0].kind = kChannelPcDriver;
    g_channelStates[0].activeFlags = kChannelActive;
    Show({}, {PlcTextObject(100, kShortText, 4, 0x01)});
    const SObjectView object{manager.CurrentMask().Object(0), manager.CurrentMask().ObjectBytes(0),
                             manager.CurrentMask().ObjectSize(0)};
    ASSERT_TRUE(StorePlcTextEntry(object, "NEW"));
    EXPECT_EQ(Buffer(kShortText, 5), (std::vector<uint8_t>{3, 'N', 'E', 'W', 0}));
    bool queued = false;
    for (const auto& slot : plc.WriteSlots())
        queued = queued || (slot.type == CPlcMessageManager::kPlcText && slot.number == kShortText);
    EXPECT_TRUE(queued);
}

TEST_F(TextTimeObjectTest, ThePlcTextIsDrawnAndRedrawnWhenThePlcChangesIt)
{
    Show({}, {PlcTextObject(100, kPlainText), PlcTextObject(320, kShortText, 0, 0, 1)});
    EXPECT_EQ(Pixel(101, 101), kBack);
    EXPECT_EQ(CountInside(kText, 100, 100, 300, 140), 0) << "the text is empty";
    // Both variables change unannounced. Only the SetValue on the first marks it as changed, so
    // the redraw leaves the second object empty until its own SetValue follows.
    StoreRaw(kPlainText, {'A', 'B', 'C', 0});
    StoreRaw(kShortText, {'A', 'B', 'C', 0});
    tagImage.SetValue(CTagImage::kTextVariable, kPlainText, 0);
    manager.RedrawMask();
    EXPECT_GT(CountInside(kText, 100, 100, 300, 140), 0);
    EXPECT_EQ(CountInside(kText, 320, 100, 520, 140), 0) << "only the changed text is drawn";
    tagImage.SetValue(CTagImage::kTextVariable, kShortText, 0);
    manager.RedrawMask();
    EXPECT_EQ(Area(100, 100), Area(320, 100));
}

TEST_F(TextTimeObjectTest, APlcTextWithoutMessageDrawsNothing)
{
    // Not even the background of the object is painted when it has no message.
    Show({}, {PlcTextObject(100, 0xFFFF)});
    EXPECT_EQ(CountInside(kBack, 100, 100, 300, 140), 0);
}

TEST_F(TextTimeObjectTest, ATouchOpensTheTextKeyboardOnTheTextWithItsLimit)
{
    struct Opened {
        std::string text;
        int maxLength;
        uint8_t keyCode;
    };
    // The stub stands in for the keyboard: the first callback records how it was opened and
    // remembers the object, the second returns the entry buffer for that object and a null pointer
    // for others.
    std::vector<Opened> opened;
    std::string entry = "TYP";
    const SObjectHead* editing = nullptr;
    manager.SetTextKeyboard({[&](const SObjectHead& object, const std::string& text, int maxLength,
                                 uint8_t keyCode) {
                                 opened.push_back({text, maxLength, keyCode});
                                 editing = &object;
                             },
                             [&](const SObjectHead& object) { return &object == editing ? &entry : nullptr; }});
    StoreRaw(kPlainText, {'A', 'B', 0});
    // The objects use the 8-byte text with key code 10, the 6-byte text with key code 4, and that
    // same text with key code 0. The last cannot open a keyboard and serves only as a picture to
    // compare with.
    Show({}, {PlcTextObject(100, kPlainText, 10), PlcTextObject(320, kShortText, 4, 0, 1),
              PlcTextObject(100, kShortText, 0, 0, 2, 300)});
    Tap(150, 120);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, "AB");
    EXPECT_EQ(opened[0].maxLength, 7) << "one less than the byte count even without a length byte";
    EXPECT_EQ(opened[0].keyCode, 11) << "a numeric entry without a window becomes a text entry";
    EXPECT_TRUE(manager.IsPressedObject(manager.CurrentMask().Object(0)));
    Tap(350, 120);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].maxLength, 5);
    EXPECT_EQ(opened[1].keyCode, 4);
    manager.DrawObject(1, SDisplayOverride{}, false);
    // The variable receives TYP only after object 1 was drawn, so object 1 must have taken that
    // text from the entry buffer, while object 2 reads it from the variable.
    StoreRaw(kShortText, {'T', 'Y', 'P', 0});
    manager.DrawObject(2, SDisplayOverride{}, false);
    EXPECT_EQ(Area(320, 100), Area(100, 300)) << "the entry buffer is shown while it is edited";
    Tap(350, 120);
    EXPECT_EQ(opened.size(), 2u) << "a touch on the object in entry only ends the entry";
    EXPECT_FALSE(manager.IsPressedObject(manager.CurrentMask().Object(1)));
}

TEST_F(TextTimeObjectTest, KeyCodeZeroOpensNoKeyboard)
{
    int opened = 0;
    // The keyboard is installed, so a count of 0 comes from the key code and not from a missing
    // callback.
    manager.SetTextKeyboard({[&](const SObjectHead&, const std::string&, int, uint8_t) { ++opened; }, {}});
    Show({}, {PlcTextObject(100, kPlainText, 0)});
    Tap(150, 120);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(manager.IsPressedObject(manager.CurrentMask().Object(0)));
}

TEST_F(TextTimeObjectTest, TheTimeDateObjectShowsTheClockInItsFormat)
{
    // The formats come in pairs: an even number is the real format, the next one the expected
    // result, which passes through unchanged because it has no placeholders.
    formats = {{0, "hh:mm"}, {1, "14:07"}, {2, "DD.MM.YYYY"}, {3, "05.03.2001"}};
    g_runtimeClock = Clock(14, 7, 9);
    Show({}, {TimeDateObject(10, 0, 0), TimeDateObject(220, 1, 1), TimeDateObject(10, 2, 2, 0, 300),
              TimeDateObject(220, 3, 3, 0, 300)});
    EXPECT_GT(CountInside(kText, 10, 200, 210, 240), 0);
    EXPECT_EQ(Area(10, 200), Area(220, 200)) << "14:07";
    EXPECT_EQ(Area(10, 300), Area(220, 300)) << "05.03.2001";
    EXPECT_NE(Area(10, 200), Area(10, 300));
}

TEST_F(TextTimeObjectTest, ForAnotherMaskTheObjectShowsItsSnapshotNotTheClock)
{
    formats = {{0, "DD.MM.YYYY hh:mm"}, {1, "05.03.2001 14:07"}};
    g_runtimeClock = Clock(9, 0, 0);
    Show({}, {TimeDateObject(10, 0, 0), TimeDateObject(220, 1, 1)});
    const CMaskRecord& mask = manager.CurrentMask();
    // The snapshot holds 14:07 while the runtime clock stands at 9:00, so a picture equal to the
    // literal 14:07 can only come from the snapshot.
    ASSERT_TRUE(tagImage.CacheObjectValues(mask.DynamicPart(), 2, DateTimeToSeconds(Clock(14, 7, 9))));
    const SObjectView object{mask.Object(0), mask.ObjectBytes(0), mask.ObjectSize(0)};
    DrawTimeDateObject(SObjectDraw{manager, object, SDisplayOverride{}, false, true});
    EXPECT_EQ(Area(10, 200), Area(220, 200));
}

TEST_F(TextTimeObjectTest, AFormatNumberBeyondTheTableShowsItsMark)
{
    // Format 7 is not in the map, so its object falls back to a fixed mark; object 0 has the same
    // words as its format and gives the picture to compare with.
    formats = {{0, "Dateformat ?"}};
    Show({}, {TimeDateObject(10, 0, 0), TimeDateObject(220, 7, 1)});
    EXPECT_GT(CountInside(kText, 220, 200, 420, 240), 0);
    EXPECT_EQ(Area(10, 200), Area(220, 200));
}

TEST_F(TextTimeObjectTest, HoursAndMinutesAreRedrawnOnceAMinuteNotEverySecond)
{
    formats = {{0, "hh:mm"}, {1, "hh:mm:ss"}};
    g_runtimeClock = Clock(14, 7, 58);
    Show({}, {TimeDateObject(10, 0, 0), TimeDateObject(220, 1, 1)});
    // The cover is renewed before each cycle, so each check sees only that cycle: 14:07:59 redraws
    // the seconds alone, 14:08:00 both objects, and 14:08:01 the seconds alone again.
    Cover(10, 200, 420, 240);
    NextSecond(Clock(14, 7, 59));
    EXPECT_EQ(Pixel(11, 201), kCover) << "the minute did not change";
    EXPECT_EQ(Pixel(221, 201), kBack) << "the second did";
    Cover(10, 200, 420, 240);
    NextSecond(Clock(14, 8, 0));
    EXPECT_EQ(Pixel(11, 201), kBack);
    EXPECT_EQ(Pixel(221, 201), kBack);
    Cover(10, 200, 420, 240);
    NextSecond(Clock(14, 8, 1));
    EXPECT_EQ(Pixel(11, 201), kCover);
    EXPECT_EQ(Pixel(221, 201), kBack);
}

TEST_F(TextTimeObjectTest, ABlinkingTimeDateObjectIsDrawnEveryCycleThatMarksIt)
{
    formats = {{0, "hh:mm"}};
    g_runtimeClock = Clock(14, 7, 58);
    // Style flag 0x02 makes the object blink. From 58 to 59 seconds its text hh:mm stays the same,
    // yet it must be drawn.
    Show({}, {TimeDateObject(10, 0, 0, 0x02)});
    Cover(10, 200, 210, 240);
    NextSecond(Clock(14, 7, 59));
    EXPECT_NE(Pixel(11, 201), kCover);
}

TEST_F(TextTimeObjectTest, TheTwelveHourSwitchRedrawsTheObject)
{
    formats = {{0, "hh:mm"}, {1, "02:07 pm"}};
    g_runtimeClock = Clock(14, 7, 0);
    Show({}, {TimeDateObject(10, 0, 0), TimeDateObject(220, 1, 1)});
    CRuntimeClock twelve = Clock(14, 7, 0);
    // Only the switch differs and the time stays 14:07:00, so comparing the time alone would miss
    // the need to redraw.
    twelve.system = 1;
    NextSecond(twelve);
    EXPECT_EQ(Area(10, 200), Area(220, 200));
}

}  // namespace
