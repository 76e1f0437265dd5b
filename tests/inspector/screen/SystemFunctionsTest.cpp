/*
 * Tests CSystemFunctions: the state bit kept for each function code, the ring of past masks, the
 * codes a PLC may request, clock entries and summer time, and the system information page. The
 * fixture owns the functions, the graphic and the host, and publishes them through global pointers
 * that TearDown clears again. Tests that draw must call StartPanel first. PanelTimeTest adds a
 * fixed wall clock and resets the panel time offset around each test, so that an entry into
 * g_runtimeClock can be followed through to RtGetLocalTime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QDateTime>
#include <QTimeZone>

#include "GraphicTestSupport.h"
#include "MaskFixtures.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTestSupport.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/WallClock.h"

using screentest::MaskFileOf;
using screentest::ObjectSpec;

namespace {

// The texts the page draws, with where and how they are aligned.
class RecordingGraphic : public CGdiGraphicInterface {
public:
    struct Text {
        int x = 0;
        int y = 0;
        int align = 0;
        std::string text;
    };
    int SetTextAlign(int horizontal, int vertical) override
    {
        // DrawText is not told the alignment, so the last horizontal one is remembered here and
        // stored with each text.
        m_align = horizontal;
        return CGdiGraphicInterface::SetTextAlign(horizontal, vertical);
    }
    int DrawText(int x, int y, std::string_view text) override
    {
        // The text is copied because the string_view need not outlive the call.
        texts.push_back({x, y, m_align, std::string(text)});
        return CGdiGraphicInterface::DrawText(x, y, text);
    }
    std::vector<Text> texts;

private:
    int m_align = 0;
};

class SystemFunctionsTest : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        test::RuntimeTest::SetUp();
        // The pointer refers to a member of this fixture, which is destroyed after each test, so
        // TearDown has to clear it.
        g_systemFunctions = &functions;
    }
    void TearDown() override
    {
        g_systemFunctions = nullptr;
        g_maskManager = nullptr;
        g_graphic = nullptr;
        test::RuntimeTest::TearDown();
    }
    bool Reported(const std::string& text) const
    {
        // A message matches if it contains the text anywhere, so a test can look for a part such
        // as "<17>".
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }
    void StartPanel(int width, int height)
    {
        // A failed ASSERT leaves only this helper, before the global graphic pointer is set.
        ASSERT_TRUE(screentest::InitPanel(graphic, host, width, height));
        g_graphic = &graphic;
    }
    // Returns texts in the order they were drawn. On the information page alignment 0 marks the
    // labels at the left and 2 the values at the right.
    std::vector<std::string> LabelsDrawn(int align) const
    {
        std::vector<std::string> labels;
        for (const auto& text : graphic.texts)
            if (text.align == align)
                labels.push_back(text.text);
        return labels;
    }

    CSystemFunctions functions;
    RecordingGraphic graphic;
    screentest::RecordingHost host;
};

TEST_F(SystemFunctionsTest, EveryStateBitStartsClearAndIsKeptPerCode)
{
    EXPECT_FALSE(functions.IsStateBitSet(0));
    EXPECT_FALSE(functions.IsStateBitSet(65535));
    // 65535 is the highest code a uint16_t can hold, and 8 and 10 are the neighbours of 9, so a
    // bit stored in the wrong place would be noticed.
    functions.SetStateBit(65535);
    functions.SetStateBit(9);
    EXPECT_TRUE(functions.IsStateBitSet(65535));
    EXPECT_TRUE(functions.IsStateBitSet(9));
    EXPECT_FALSE(functions.IsStateBitSet(8));
    EXPECT_FALSE(functions.IsStateBitSet(10));
    functions.ClearStateBit(9);
    EXPECT_FALSE(functions.IsStateBitSet(9));
    EXPECT_TRUE(functions.IsStateBitSet(65535));
}

TEST_F(SystemFunctionsTest, TheHistoryRingStartsEmptyAndMovesForwardAndBack)
{
    EXPECT_EQ(functions.RingIndex(), 0);
    EXPECT_EQ(functions.GetPreviousMask().mask, CSystemFunctions::kNoMask);
    EXPECT_EQ(functions.GetPreviousMask().indexA, 0xFFFF);
    // StoreCurrentMask fills the entry the index points to. A forward change then moves to the
    // next entry and keeps its flags, types and indexes there, so entry 0 holds mask 1 and entry 1
    // holds 0x41, 7 and 2.
    functions.StoreCurrentMask(1);
    functions.RecordMaskChange(false, 0x41, 1, 7, 2, 9);
    functions.StoreCurrentMask(2);
    EXPECT_EQ(functions.RingIndex(), 1);
    const SMaskHistoryEntry previous = functions.GetPreviousMask();
    EXPECT_EQ(previous.mask, 1);
    EXPECT_EQ(functions.RingEntry(1).flags, 0x41);
    EXPECT_EQ(functions.RingEntry(1).indexA, 7);
    EXPECT_EQ(functions.RingEntry(1).typeB, 2);
    // Going back returns the index to 0 and empties the entry that was left, entry 1.
    functions.RecordMaskChange(true, 0, 0, 0xFFFF, 0, 0xFFFF);
    EXPECT_EQ(functions.RingIndex(), 0);
    EXPECT_EQ(functions.RingEntry(1).mask, CSystemFunctions::kNoMask);
}

TEST_F(SystemFunctionsTest, TheRingIndexWrapsInsideItsEntriesBothWays)
{
    // The ring has 128 entries, so one step back from 0 lands on 127, and 200 steps forward from 0
    // end at 72.
    functions.RecordMaskChange(true, 0, 0, 0, 0, 0);
    EXPECT_EQ(functions.RingIndex(), 127);
    functions.RecordMaskChange(false, 0, 0, 0, 0, 0);
    EXPECT_EQ(functions.RingIndex(), 0);
    for (int i = 0; i < 200; ++i)
        functions.RecordMaskChange(false, 0, 0, 0, 0, 0);
    EXPECT_EQ(functions.RingIndex(), 200 % 128);
}

TEST_F(SystemFunctionsTest, APlcMayRequestOnlyTheAdmittedCodes)
{
    // Both lists contain codes on either side of a limit, such as 10 and 11, 24 and 25, 1281 and
    // 1282, or 2559 and 2560, so a range that is off by one fails.
    const std::vector<uint16_t> admitted = {11, 20, 24, 32, 99, 136, 143, 165, 180, 255, 512, 611, 768, 789,
                                            1280, 1281, 1793, 2048, 2055, 2304, 2559};
    const std::vector<uint16_t> refused = {0, 10, 13, 25, 104, 200, 256, 771, 1037, 1282, 1681, 2051, 2560, 2816,
                                           2820, 3075};
    for (uint16_t code : admitted)
        EXPECT_TRUE(CSystemFunctions::IsPlcFunctionAllowed(code)) << code;
    for (uint16_t code : refused)
        EXPECT_FALSE(CSystemFunctions::IsPlcFunctionAllowed(code)) << code;
}

TEST_F(SystemFunctionsTest, ARefusedPlcRequestIsReportedWithTheCodeInDecimalAndHex)
{
    // 1037 is among the refused codes. The message carries the number <01> and the code in both
    // notations, 40d being 4 * 256 + 13.
    functions.ExecutePlcFunction(1037, 1, true, 0);
    EXPECT_TRUE(Reported("<01>"));
    EXPECT_TRUE(Reported("1037 (40dh)"));
}

TEST_F(SystemFunctionsTest, AnAdmittedCodeWithoutAFunctionIsReportedAsUnsupported)
{
    // 99 passes the check of admitted codes, yet no function stands behind it, so it is reported
    // at the later step.
    functions.ExecutePlcFunction(99, 0, false, 0);
    EXPECT_TRUE(Reported("99 (63h)"));
}

TEST_F(SystemFunctionsTest, TheClockIsKeptInsideItsFieldRanges)
{
    // After the leading 0 the fields run second, minute, hour, day, month, year. A time field that
    // is too large goes to 0, while a date field goes to its limit: 24 hours become 0, but day 32
    // becomes 31.
    CRuntimeClock clock{0, 60, 61, 24, 32, 13, 2040};
    CSystemFunctions::ClampRuntimeClock(clock);
    EXPECT_EQ(clock.second, 0);
    EXPECT_EQ(clock.minute, 0);
    EXPECT_EQ(clock.hour, 0);
    EXPECT_EQ(clock.day, 31);
    EXPECT_EQ(clock.month, 12);
    EXPECT_EQ(clock.year, 2036);
    // Each field is limited on its own: 31 stays a valid day even in month 2, and only the year is
    // raised to 1997.
    CRuntimeClock early{0, 59, 59, 23, 31, 2, 1990};
    CSystemFunctions::ClampRuntimeClock(early);
    EXPECT_EQ(early.year, 1997);
    EXPECT_EQ(early.day, 31);
}

TEST_F(SystemFunctionsTest, TheEntryLimitsOfTheDateAndTimeFields)
{
    const int32_t minimum[] = {1997, 1, 1, 0, 0, 0};
    const int32_t maximum[] = {2036, 12, 31, 23, 59, 59};
    // The codes 144 to 149 stand for year, month, day, hour, minute and second, so code - 144
    // indexes both tables. Starting from -1 shows that both limits are really written.
    for (uint16_t code = 144; code <= 149; ++code) {
        int32_t low = -1;
        int32_t high = -1;
        CSystemFunctions::GetDateTimeLimits(code, low, high);
        EXPECT_EQ(low, minimum[code - 144]) << code;
        EXPECT_EQ(high, maximum[code - 144]) << code;
    }
}

class PanelTimeTest : public SystemFunctionsTest {
protected:
    void SetUp() override
    {
        SystemFunctionsTest::SetUp();
        // The offset is global and outlives a test; it is reset before and after so that neither
        // an earlier test nor a later one is affected.
        ResetPanelTimeOffset();
    }
    void TearDown() override
    {
        ResetPanelTimeOffset();
        SystemFunctionsTest::TearDown();
    }
    void SetClock(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second)
    {
        g_runtimeClock = CRuntimeClock{0, second, minute, hour, day, month, year};
    }
    // As a member the fixed wall clock exists before SetUp runs and stays until TearDown is over.
    platform::ScopedWallClock wall{QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 250))};
};

TEST_F(PanelTimeTest, AYearOf2040IsStoredAs2036AndThePanelTimeFollows)
{
    SetClock(2026, 6, 1, 12, 0, 0);
    functions.SetStateBit(144);
    // The entry is limited to 2036 before it is stored. It also clears the state bit of its code
    // and leaves month, day and hour as they were.
    functions.SetDateFromEntry(2040, 144);
    EXPECT_EQ(g_runtimeClock.year, 2036);
    EXPECT_FALSE(functions.IsStateBitSet(144));
    EXPECT_EQ(RtGetLocalTime().date(), QDate(2036, 6, 1));
    EXPECT_EQ(RtGetLocalTime().time().hour(), 12);
}

TEST_F(PanelTimeTest, ATimeEntryPutsItsFieldIntoTheClockAndKeepsTheDate)
{
    SetClock(2026, 6, 1, 12, 0, 0);
    functions.SetTimeFromEntry(17, 147);
    functions.SetTimeFromEntry(45, 148);
    // 75 is beyond the range of seconds and becomes 0, not 59, hence 17:45:00.
    functions.SetTimeFromEntry(75, 149);
    EXPECT_EQ(g_runtimeClock.hour, 17);
    EXPECT_EQ(g_runtimeClock.minute, 45);
    EXPECT_EQ(g_runtimeClock.second, 0);
    EXPECT_EQ(RtGetLocalTime().time().toString("hh:mm:ss"), "17:45:00");
    EXPECT_EQ(RtGetLocalTime().date(), QDate(2026, 6, 1));
}

TEST_F(PanelTimeTest, The31stOfFebruaryRunsOnIntoMarchOnThePanelTime)
{
    SetClock(2026, 2, 1, 12, 0, 0);
    // February 2026 has 28 days, so day 31 runs three days over and the panel time shows 3 March.
    functions.SetDateFromEntry(31, 146);
    EXPECT_EQ(RtGetLocalTime().date(), QDate(2026, 3, 3));
}

TEST_F(PanelTimeTest, SummerTimeOnAt2330OnThe31stOfDecemberGivesHalfPastMidnightOnNewYear)
{
    SetClock(2026, 12, 31, 23, 30, 0);
    SFunctionRequest request;
    // Executing 102 flips the summer time state and moves the clock an hour forward or back. From
    // 23:30 on 31 December the hour carries through day, month and year, and the second call
    // undoes all of it.
    request.code = 102;
    functions.Execute(request);
    EXPECT_TRUE(functions.IsStateBitSet(102));
    EXPECT_EQ(g_runtimeClock.year, 2027);
    EXPECT_EQ(g_runtimeClock.month, 1);
    EXPECT_EQ(g_runtimeClock.day, 1);
    EXPECT_EQ(g_runtimeClock.hour, 0);
    EXPECT_EQ(g_runtimeClock.minute, 30);
    EXPECT_EQ(RtGetLocalTime().date(), QDate(2027, 1, 1));
    functions.Execute(request);
    EXPECT_FALSE(functions.IsStateBitSet(102));
    EXPECT_EQ(g_runtimeClock.day, 31);
    EXPECT_EQ(g_runtimeClock.hour, 23);
}

TEST_F(PanelTimeTest, APlcAskingForTheSummerTimeItHasMovesTheClockNoFurther)
{
    SetClock(2026, 6, 1, 12, 0, 0);
    // Unlike Execute, which toggles, a PLC request names the state it wants. The clock moves only
    // if that state differs from the present one: 12 becomes 13, stays 13, and returns to 12.
    functions.ExecutePlcFunction(102, 1, true, 0);
    EXPECT_EQ(g_runtimeClock.hour, 13);
    functions.ExecutePlcFunction(102, 1, true, 0);
    EXPECT_EQ(g_runtimeClock.hour, 13);
    functions.ExecutePlcFunction(102, 0, false, 0);
    EXPECT_EQ(g_runtimeClock.hour, 12);
}

TEST_F(SystemFunctionsTest, HistoryViewsExcludeEachOtherOnlyWhenSwitchedOn)
{
    SFunctionRequest history;
    history.code = 20;
    SFunctionRequest system;
    system.code = 137;
    functions.Execute(history);
    EXPECT_TRUE(functions.IsStateBitSet(20));
    functions.Execute(system);
    EXPECT_TRUE(functions.IsStateBitSet(137));
    EXPECT_FALSE(functions.IsStateBitSet(20));
    // Switching 137 off does not bring back 20, which it had replaced.
    functions.Execute(system);
    EXPECT_FALSE(functions.IsStateBitSet(137));
    EXPECT_FALSE(functions.IsStateBitSet(20));
    functions.Execute(history);
    // 137 is already off, so this request changes nothing and must not clear 20 either.
    functions.ExecutePlcFunction(137, 0, false, 0);
    EXPECT_TRUE(functions.IsStateBitSet(20));
}

TEST_F(SystemFunctionsTest, AMaskChangeClearsTheMaskDependentStates)
{
    // 101 is the counterexample: it does not depend on the mask and has to survive the reset.
    for (uint16_t code : {20, 137, 3090, 101})
        functions.SetStateBit(code);
    functions.ResetMaskStates();
    EXPECT_FALSE(functions.IsStateBitSet(20));
    EXPECT_FALSE(functions.IsStateBitSet(137));
    EXPECT_FALSE(functions.IsStateBitSet(3090));
    EXPECT_TRUE(functions.IsStateBitSet(101));
}

TEST_F(SystemFunctionsTest, TheInformationPageOn320x240HasOneColumnOfTheValuesThatExist)
{
    StartPanel(320, 240);
    const PanelRect inner = CSystemFunctions::SystemInfoInnerRect();
    EXPECT_EQ(inner.x1, 4);
    EXPECT_EQ(inner.y1, 4);
    functions.DrawSystemInfoPage(inner);
    const std::vector<std::string> labels = LabelsDrawn(0);
    const std::vector<std::string> expected = {"NVK-Version :",      "Project Name :",       "Project Size :",
                                               "Project Date/Time :", "Disk Space : ",        "Free Disk Space :",
                                               "Unused RAM : ",      "System Language File : ", "Project Language:",
                                               "Serial No. : ",      "No Of Compilings :",   "Vantrel Compiler Version :"};
    EXPECT_EQ(labels, expected);
    // The height is shared out among 17 rows. Each row draws its label and then its value, so
    // texts[1] is the first value at the right edge and texts[2] the label one row further down.
    const int rowHeight = (inner.y2 - inner.y1) / 17;
    ASSERT_FALSE(graphic.texts.empty());
    EXPECT_EQ(graphic.texts[0].x, inner.x1 + 5);
    EXPECT_EQ(graphic.texts[0].y, inner.y1 + 3);
    EXPECT_EQ(graphic.texts[1].align, 2);
    EXPECT_EQ(graphic.texts[1].x, inner.x2 - 5);
    EXPECT_EQ(graphic.texts[2].y, inner.y1 + rowHeight + 3);
}

TEST_F(SystemFunctionsTest, TheInformationPageOn640x480HasTwoColumnsWithoutTheCodesThatHaveNoValue)
{
    StartPanel(640, 480);
    // The margins are the same on opposite sides: 14 at left and right of 640, 84 above and below
    // in 480.
    const PanelRect inner = CSystemFunctions::SystemInfoInnerRect();
    EXPECT_EQ(inner.x1, 14);
    EXPECT_EQ(inner.y1, 84);
    EXPECT_EQ(inner.x2, 626);
    EXPECT_EQ(inner.y2, 396);
    functions.DrawSystemInfoPage(inner);
    // Each column is half of 612 wide, so the labels of the second one start at 14 + 306 + 5 =
    // 325, which is how the loop below picks them out.
    const int width = (inner.x2 - inner.x1) / 2;
    std::vector<std::string> second;
    for (const auto& text : graphic.texts)
        if (text.align == 0 && text.x == inner.x1 + width + 5)
            second.push_back(text.text);
    const std::vector<std::string> expected = {"Disk Space : ", "Free Disk Space :", "Unused RAM : ",
                                               "Project Language:", "No Of Compilings :",
                                               "Vantrel Compiler Version :"};
    EXPECT_EQ(second, expected);
    // The first column ends with the values of the project's channels: none here.
    const std::vector<std::string> labels = LabelsDrawn(0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "PLC Name : "), 0);
}

TEST_F(SystemFunctionsTest, AValueWiderThanItsRoomLosesItsLastCharacters)
{
    StartPanel(320, 240);
    // 200 digits cannot fit a panel 320 pixels wide. They must be set before the page is drawn,
    // since the shortening happens while drawing.
    g_serialNumberText = std::string(200, '9');
    functions.DrawSystemInfoPage(CSystemFunctions::SystemInfoInnerRect());
    const PanelRect inner = CSystemFunctions::SystemInfoInnerRect();
    for (const auto& text : graphic.texts) {
        if (text.align != 2 || text.text.find("999") != 0)
            continue;
        const int label = graphic.GetTextWidth("Serial No. : ");
        // A value may reach from the end of its label to 5 pixels before the right edge.
        EXPECT_LE(graphic.GetTextWidth(text.text), inner.x2 - 5 - (inner.x1 + 5 + label));
        EXPECT_LT(text.text.size(), 200u);
        // The first matching value decides the test; the FAIL below is reached only if none was
        // drawn.
        return;
    }
    FAIL() << "no serial number drawn";
}

TEST_F(SystemFunctionsTest, SystemValuesWithoutAValueGiveNone)
{
    std::string label;
    std::string value;
    for (uint16_t code : {2566, 2567, 2576, 2583, 2586, 2587, 2588, 2600})
        EXPECT_FALSE(functions.GetSystemValue(code, label, value)) << code;
    EXPECT_TRUE(functions.GetSystemValue(2582, label, value));
    EXPECT_EQ(label, "Unused RAM : ");
    EXPECT_EQ(value, "???");
    EXPECT_TRUE(functions.GetSystemValue(2560, label, value));
    EXPECT_EQ(value, kRuntimeVersion);
}

TEST_F(SystemFunctionsTest, AMissingProjectFileGivesAnEmptyDateAndItsMessage)
{
    g_projectName = "NOPE";
    std::string label;
    // The initial "x" shows that the value is really emptied. The call succeeds all the same and
    // only reports message 17.
    std::string value = "x";
    EXPECT_TRUE(functions.GetSystemValue(2563, label, value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(Reported("<17>"));
}

TEST_F(SystemFunctionsTest, TheProjectSizeCountsTheFilesOfTheProjectFoldersOnly)
{
    // 100 + 20 + 3 bytes give 123. The file in the subfolder counts, the 1000 bytes outside the
    // project folders do not.
    Write("appl/a.bin", std::string(100, 'a'));
    Write("appl/mvf/b.bin", std::string(20, 'b'));
    Write("data/c.bin", std::string(3, 'c'));
    Write("other/d.bin", std::string(1000, 'd'));
    std::string label;
    std::string value;
    EXPECT_TRUE(functions.GetSystemValue(2562, label, value));
    EXPECT_EQ(value, "123 Bytes");
}

}  // namespace
