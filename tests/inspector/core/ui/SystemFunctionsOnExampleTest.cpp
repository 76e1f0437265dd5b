/*
 * Runs system functions in the complete runtime and checks their effects on state bits, stored
 * parameters, messages, popup windows and pixels. The tests write masks of function keys into the
 * example's mask folder, change to them and then work through the input queue, the frame's PC keys
 * or the PLC control block. Nothing happens until Tick runs a cycle, so each input is followed by
 * cycles before its result is read. The runtime objects are globals, which is why helpers clear
 * what the start left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QTest>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/screen/MaskFixtures.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupWindow.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/Files.h"
#include "platform/WallClock.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

using screentest::RecordBytes;

// Numbers of the masks the tests write themselves; they lie outside the 0 to 9 that the language
// test searches in the example.
constexpr unsigned kKeyMask = 900;
constexpr unsigned kSecondMask = 901;

// A function key as the compiler writes it: code, two parameter blocks, touch mode 1 and
// two colour states (inactive 3, active 5).
RecordBytes FunctionKey(uint16_t code, int16_t x1, uint16_t position, uint16_t word1 = 0, uint8_t byte2 = 0,
                        uint16_t word2 = 0)
{
    // The key covers x1 to x1 + 40 and y 10 to 50. Its middle is (x1 + 20, 30), the point that
    // Touch presses and the pixel checks read.
    RecordBytes key = screentest::ObjectHead(ObjectType::FunctionKey, x1, 10, static_cast<int16_t>(x1 + 40), 50, 2,
                                             1, 1, position);
    // The code stands at byte 28, the parameters at 38, 40 and 62, and the colours of the two
    // states at 86 and 88. Tests that change a key afterwards overwrite bytes of this same layout.
    key.U16(28, code).U16(38, word1).U8(40, byte2).U16(62, word2).U16(86, 3).U16(88, 5);
    return key;
}

struct FunctionCase {
    const char* name;
    uint16_t code;
    uint16_t word1 = 0;
    uint8_t byte2 = 0;
    uint16_t word2 = 0;
};

// The whole runtime on the compiled example with a mask of function keys of its own; a
// key is run by a touch and a release, each followed by one cycle.
class SystemFunctionsOnExample : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        test::ExampleRuntime::SetUp();
        // The time offset is global and the summer time key changes it. It is cleared before and
        // after each test so that no test starts an hour off.
        ResetPanelTimeOffset();
    }
    void TearDown() override
    {
        ResetPanelTimeOffset();
        test::ExampleRuntime::TearDown();
    }
    void WriteMask(unsigned number, const std::vector<RecordBytes>& keys)
    {
        const std::vector<uint8_t> bytes = screentest::MaskFileOfRecords({}, keys);
        const std::string folder = platform::ResolvePath(g_baseDirectory + "APPL/MVF");
        // An ASSERT leaves only this helper, not the test that called it. If the folder is
        // missing, the check of the mask number in ShowKeys fails next.
        ASSERT_FALSE(folder.empty()) << g_baseDirectory;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before ChangeMask reads it.
        std::ofstream(folder + "/" + std::to_string(number) + ".mvf", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    void StartOnKeys(const std::vector<RecordBytes>& keys)
    {
        Start();
        // One cycle on the entry mask puts it into the history.
        ASSERT_TRUE(Tick());
        ShowKeys(keys);
    }
    void ShowKeys(const std::vector<RecordBytes>& keys)
    {
        // Must be read before the change of mask; the history test expects to come back to this
        // number.
        entryMask = g_maskManager->CurrentMaskNumber();
        WriteMask(kKeyMask, keys);
        g_maskManager->ChangeMask(kKeyMask);
        ASSERT_EQ(g_maskManager->CurrentMaskNumber(), kKeyMask) << Joined();
        ASSERT_TRUE(Tick());
        // Drops what the start and the change of mask reported, so that later checks see only the
        // effect of the key.
        messages.clear();
        host.beeps.clear();
    }
    // A press and a release on the key at x1.
    bool Touch(int x1)
    {
        g_inputQueue.PushPress(x1 + 20, 30);
        const bool first = Tick();
        g_inputQueue.PushRelease();
        // Tick stands before first so that the release is processed even if the press already
        // ended the runtime. The result is false if either cycle ended it.
        return Tick() && first;
    }
    bool Reported(const std::string& text) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }
    bool Refused() const
    {
        // A refused function is recognised by this one beep; other beeps do not count.
        return std::find(host.beeps.begin(), host.beeps.end(), std::make_pair(500, 100)) != host.beeps.end();
    }
    static uint8_t Parameter(uint32_t offset)
    {
        // The checks expect a stored 1, so a read that delivers nothing leaves 0xEE and fails
        // them.
        uint8_t value = 0xEE;
        g_retentiveStore->Read(offset, 1, &value);
        return value;
    }
    static bool State(uint16_t code) { return g_systemFunctions->IsStateBitSet(code); }

    unsigned entryMask = 0;
    // The clock is set to noon when the fixture is built, before SetUp, so the summer time case
    // can expect exactly 13 hours.
    platform::ScopedWallClock wall{QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0))};
};

// Each function with its parameters, run from a key; Expect says what it did.
class FunctionKeyCase : public SystemFunctionsOnExample, public testing::WithParamInterface<FunctionCase> {
protected:
    void Run()
    {
        const FunctionCase& c = GetParam();
        StartOnKeys({FunctionKey(c.code, 100, 0, c.word1, c.byte2, c.word2)});
        running = Touch(100);
    }
    bool running = true;
};

TEST_P(FunctionKeyCase, RunsThroughTheCycle)
{
    Run();
    const FunctionCase& c = GetParam();
    // Reports give the code in decimal and then in hexadecimal in brackets, such as "1683 (693h)";
    // this is the part up to the bracket.
    const std::string unsupported = std::to_string(c.code) + " (";
    switch (c.code) {
    // Returns at once, because the check after the switch demands a runtime that is still running.
    case 100: EXPECT_FALSE(running); return;
    case 101:
        EXPECT_TRUE(State(101));
        EXPECT_EQ(g_runtimeClock.system, 1);
        EXPECT_EQ(Parameter(sram::kDateFormat), 1);
        break;
    case 102:
        EXPECT_TRUE(State(102));
        EXPECT_EQ(Parameter(sram::kSummerTime), 1);
        EXPECT_EQ(RtGetLocalTime().time().hour(), 13);
        break;
    case 20:
    case 137: EXPECT_TRUE(State(c.code)); break;
    case 139:
        EXPECT_TRUE(State(139));
        // The languages exclude each other: selecting 139 must also clear the bit of 138, as 513
        // does with 512 below.
        EXPECT_FALSE(State(138));
        EXPECT_EQ(g_systemLanguage, 1);
        EXPECT_EQ(Parameter(sram::kSystemLanguage), 1);
        break;
    case 164:
        EXPECT_TRUE(State(164));
        EXPECT_EQ(Parameter(sram::kFullScreen), 1);
        break;
    case 513:
        EXPECT_EQ(g_projectLanguage, 1);
        EXPECT_TRUE(State(513));
        EXPECT_FALSE(State(512));
        break;
    case 768:
        EXPECT_TRUE(Reported("<42>"));
        EXPECT_NE(g_stateBlocks[0].words[2] & (1u << 3), 0);
        break;
    case 1793:
        EXPECT_TRUE(State(1793));
        EXPECT_EQ(Parameter(sram::kUnitSelection), 1);
        break;
    case 2816:
        EXPECT_TRUE(State(2816));
        break;
    case 13:
    case 21:
    case 1803:
    case 3092: EXPECT_TRUE(Refused()) << c.code; break;
    // A view function names a curve diagram the mask of keys does not have.
    case 3075:
        EXPECT_TRUE(Reported("GRAPH OBJECT number 0 not found")) << Joined();
        EXPECT_FALSE(Refused());
        break;
    case 22: EXPECT_FALSE(Refused()); break;
    // The example's one curve archive block is number 1.
    case 2304: EXPECT_TRUE(Reported("GRAPH BLOCK number 0 not found")) << Joined(); break;
    // It does not start while its stop condition, the motor standing, holds.
    case 2305:
        EXPECT_FALSE(State(2305)) << Joined();
        EXPECT_FALSE(Reported(unsupported)) << Joined();
        break;
    // The windows these open are the popup windows': the login window, the information
    // page, the step keyboard of the year and the text keyboard of the command line.
    case 1280: EXPECT_EQ(g_maskManager->Popup().Kind(), CPopupWindow::kLogin) << Joined(); break;
    case 136: EXPECT_EQ(g_maskManager->Popup().Kind(), 101) << Joined(); break;
    case 144:
        EXPECT_EQ(g_maskManager->Popup().Kind(), 6) << Joined();
        EXPECT_EQ(g_maskManager->Popup().PendingMode(), 144);
        EXPECT_TRUE(State(144));
        break;
    case 200:
        EXPECT_EQ(g_maskManager->Popup().Kind(), 4) << Joined();
        EXPECT_TRUE(g_maskManager->Popup().CommandLineFlag());
        EXPECT_EQ(g_maskManager->Popup().TextLimit(), 32);
        EXPECT_TRUE(State(200));
        break;
    // A recipe function goes to the recipes; a recipe the project does not define does nothing.
    case 2049:
        EXPECT_FALSE(Reported(unsupported)) << Joined();
        EXPECT_EQ(g_maskManager->Popup().Kind(), 0) << Joined();
        break;
    // Only an entry in progress takes a popup window by code; a key alone opens none.
    case 257:
        EXPECT_EQ(g_maskManager->Popup().Kind(), 0) << Joined();
        EXPECT_FALSE(Reported(unsupported)) << Joined();
        break;
    // Codes without a label of their own land here: 99, 2560, 2819, 2821 and 3584. A new case in
    // the list below is therefore expected to be reported as unsupported until it gets its own
    // label.
    default: EXPECT_TRUE(Reported("<01>")) << Joined(); EXPECT_TRUE(Reported(unsupported)) << Joined(); break;
    }
    EXPECT_TRUE(running);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, FunctionKeyCase,
    testing::Values(FunctionCase{"EndRuntime", 100}, FunctionCase{"DateFormat", 101}, FunctionCase{"SummerTime", 102},
                    FunctionCase{"AlarmHistory", 20}, FunctionCase{"SystemHistory", 137},
                    FunctionCase{"SystemLanguage1", 139}, FunctionCase{"FullScreen", 164},
                    FunctionCase{"ProjectLanguage1", 513}, FunctionCase{"AlarmHistoryReport", 768},
                    FunctionCase{"UnitGroup1", 1793}, FunctionCase{"ChannelOffline", 2816},
                    FunctionCase{"HoldWithoutAlarmList", 13}, FunctionCase{"PurgeShownWithoutAlarmList", 21},
                    FunctionCase{"PurgeAll", 22}, FunctionCase{"UnitGroupOutOfRange", 1803},
                    FunctionCase{"RulerBack", 3075, 0, 0, 10}, FunctionCase{"CurveCodeWithoutFunction", 3092},
                    FunctionCase{"CodeWithoutFunction", 99}, FunctionCase{"ChannelBeyondTheProject", 2819},
                    FunctionCase{"Login", 1280}, FunctionCase{"InformationPage", 136}, FunctionCase{"SetYear", 144},
                    FunctionCase{"CommandLine", 200}, FunctionCase{"RecipeSave", 2049, 3},
                    FunctionCase{"ArchiveBlockNotInTheProject", 2304},
                    FunctionCase{"ArchiveBlock", 2305}, FunctionCase{"SystemValue", 2560},
                    FunctionCase{"PopupWindow", 257}, FunctionCase{"CommunicationCode", 2821},
                    FunctionCase{"GroupWithoutFunctions", 3584}),
    test::CaseName);

TEST_F(SystemFunctionsOnExample, ASwitchKeyShowsItsActiveStateWhileItsBitIsSet)
{
    StartOnKeys({FunctionKey(101, 100, 0)});
    EXPECT_EQ(g_graphic->GetPixel(120, 30), 3);
    // The first touch sets the bit and the colour goes from 3 to 5; the second clears the bit and
    // brings back 3.
    ASSERT_TRUE(Touch(100));
    EXPECT_EQ(g_graphic->GetPixel(120, 30), 5);
    ASSERT_TRUE(Touch(100));
    EXPECT_FALSE(State(101));
    EXPECT_EQ(g_graphic->GetPixel(120, 30), 3);
}

TEST_F(SystemFunctionsOnExample, AKeyShownOnlyWhileActiveLeavesTheBackgroundOtherwise)
{
    RecordBytes key = FunctionKey(101, 100, 0);
    // With byte 16 at 3 the key is drawn only in its active state. The background can therefore be
    // read at its middle while bit 101 is still clear.
    key.U8(16, 3);
    StartOnKeys({key});
    const int background = g_graphic->GetPixel(120, 30);
    ASSERT_TRUE(Touch(100));
    EXPECT_TRUE(State(101));
    EXPECT_NE(g_graphic->GetPixel(120, 30), background);
    ASSERT_TRUE(Touch(100));
    EXPECT_EQ(g_graphic->GetPixel(120, 30), background);
}

// A key without touch shows its system value in the text style of its first state.
TEST_F(SystemFunctionsOnExample, AKeyWithoutTouchShowsItsSystemValue)
{
    RecordBytes version = FunctionKey(2560, 100, 0);
    // Clearing byte 15 takes the touch away. The style replaces the colours at 86, and its 9 is
    // the colour counted below.
    version.U8(15, 0).Style(86, 0, 0, 9, 7);
    // Code 2576 has no value to show, so its area must stay without a single text pixel.
    RecordBytes none = FunctionKey(2576, 200, 1);
    none.U8(15, 0).Style(86, 0, 0, 9, 7);
    StartOnKeys({version, none});
    // Counts pixels of colour 9 inside the key, leaving out its outermost pixels so that a border
    // is not taken for text.
    const auto textPixels = [](int x1) {
        int count = 0;
        for (int y = 12; y < 49; ++y)
            for (int x = x1 + 2; x < x1 + 39; ++x)
                count += g_graphic->GetPixel(x, y) == 9 ? 1 : 0;
        return count;
    };
    EXPECT_GT(textPixels(100), 0);
    EXPECT_EQ(textPixels(200), 0);
}

TEST_F(SystemFunctionsOnExample, APreviousMaskKeyGoesBackAlongTheHistory)
{
    StartOnKeys({FunctionKey(32, 100, 0)});
    // The second mask has its key at the same place, so the same touch goes back from either mask.
    WriteMask(kSecondMask, {FunctionKey(32, 100, 0)});
    g_maskManager->ChangeMask(kSecondMask);
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Touch(100));
    EXPECT_EQ(g_maskManager->CurrentMaskNumber(), kKeyMask);
    // Going back must not enter the mask just left as a new step; otherwise this touch would
    // return to 901 instead of the entry mask.
    ASSERT_TRUE(Touch(100));
    EXPECT_EQ(g_maskManager->CurrentMaskNumber(), entryMask);
}

TEST_F(SystemFunctionsOnExample, AfterMoreChangesThanTheRingHoldsPreviousMaskReturnsToTheOneBeforeTheLast)
{
    StartOnKeys({FunctionKey(32, 100, 0)});
    WriteMask(kSecondMask, {FunctionKey(32, 100, 0)});
    // 130 changes alternate between the two masks; the 129th enters the key mask.
    for (int change = 1; change <= 130; ++change) {
        // Odd changes go to the second mask and even ones to the key mask, so change 130 ends on
        // 900 with 901 just before it.
        g_maskManager->ChangeMask(change % 2 == 1 ? kSecondMask : kKeyMask);
        ASSERT_TRUE(Tick());
    }
    ASSERT_EQ(g_maskManager->CurrentMaskNumber(), kKeyMask);
    ASSERT_TRUE(Touch(100));
    EXPECT_EQ(g_maskManager->CurrentMaskNumber(), kSecondMask);
}

TEST_F(SystemFunctionsOnExample, ATagStepKeyChangesItsTagAndAKeyNamingNoTagIsReported)
{
    Start();
    ASSERT_TRUE(Tick());
    uint8_t type = 4;
    // Takes the first type from 4 to 9 that has tags, which guarantees that tag 0 exists; 10 means
    // none was found.
    while (type <= 9 && g_tagImage->GetTagCount(type) == 0)
        ++type;
    ASSERT_LE(type, 9) << "the example has no numeric tag";
    // Both keys run the same function on the same type. The first names tag 0, the second 0xFFF0,
    // which is no tag.
    ShowKeys({FunctionKey(1683, 100, 0, 0, type), FunctionKey(1683, 200, 1, 0xFFF0, type)});
    const uint32_t before = g_tagImage->GetValue(type, 0);
    ASSERT_TRUE(Touch(100));
    EXPECT_EQ(g_tagImage->GetValue(type, 0), before + 1);
    ASSERT_TRUE(Touch(200));
    EXPECT_TRUE(Reported("1683 (693h)")) << Joined();
}

TEST_F(SystemFunctionsOnExample, ThePcsFunctionKeysRunTheKeysOfTheMaskInTheirOrder)
{
    // The second key's function, and a key without touch that the numbering skips.
    RecordBytes shown = FunctionKey(2560, 150, 1);
    shown.U8(15, 0);
    StartOnKeys({FunctionKey(20, 100, 0), shown, FunctionKey(101, 200, 2)});
    CInspectorFrame frame("", 640, 480);
    frame.SetFunctionKeyLocator(LocateFunctionKey);
    frame.show();
    // F2 must reach the key at 200, the third object, because the one at 150 takes no touch and is
    // not counted.
    QTest::keyPress(&frame, Qt::Key_F2);
    ASSERT_TRUE(Tick());
    QTest::keyRelease(&frame, Qt::Key_F2);
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(State(101));
    EXPECT_FALSE(State(20));
    QTest::keyClick(&frame, Qt::Key_F1);
    // keyClick queues the press and the release together, so two cycles follow before the result
    // is read.
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(State(20));
    // No third key: F3 touches nothing.
    QTest::keyClick(&frame, Qt::Key_F3);
    EXPECT_TRUE(g_inputQueue.IsEmpty());
}

TEST_F(SystemFunctionsOnExample, TheExamplesFunctionKeysChangeTheLanguageAndGoBack)
{
    Start();
    ASSERT_TRUE(Tick());
    const unsigned entry = g_maskManager->CurrentMaskNumber();
    // The example's mask whose second function key selects project language 1.
    unsigned found = CSystemFunctions::kNoMask;
    // After a miss the loop returns to the entry mask, so the mask that is found was entered
    // directly from there. The step back at the end of the test relies on this.
    for (unsigned number = 0; number < 10 && found == CSystemFunctions::kNoMask; ++number) {
        if (number == entry)
            continue;
        g_maskManager->ChangeMask(number);
        ASSERT_TRUE(Tick());
        const CMaskRecord& mask = g_maskManager->CurrentMask();
        const int key = CMaskManager::FindObjectOfType(mask, 0, ObjectType::FunctionKey);
        // The mask number shows that the change really took place, as not every number need exist.
        // The size check comes before the read of the two bytes at 28.
        if (key != CMaskManager::kNoObject && g_maskManager->CurrentMaskNumber() == number &&
            mask.ObjectSize(static_cast<size_t>(key)) > 30 && Word16At(mask.ObjectBytes(static_cast<size_t>(key)), 28) == 512)
            found = number;
        else
            g_maskManager->ChangeMask(entry);
        ASSERT_TRUE(Tick());
    }
    ASSERT_NE(found, CSystemFunctions::kNoMask) << "no mask of the example has the language keys";
    CInspectorFrame frame("", 640, 480);
    frame.SetFunctionKeyLocator(LocateFunctionKey);
    frame.show();
    QTest::keyClick(&frame, Qt::Key_F2);
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    EXPECT_EQ(g_projectLanguage, 1);
    EXPECT_TRUE(State(513));
    // Kept for the next start, and the mask shown again in the new language.
    EXPECT_EQ(Parameter(sram::kProjectLanguage), 1);
    EXPECT_EQ(g_maskManager->CurrentMaskNumber(), found);
    QTest::keyClick(&frame, Qt::Key_F1);
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    EXPECT_EQ(g_projectLanguage, 0);
    QTest::keyClick(&frame, Qt::Key_F4);
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Tick());
    // The language changes showed the mask again without adding steps to the history, so a single
    // step back reaches the entry mask.
    EXPECT_EQ(g_maskManager->CurrentMaskNumber(), entry);
}

// The PLC's function request in its control block: W2 bit 15 runs the code of W3 with the
// value of W4 and the argument of W2 bit 14.
TEST_F(SystemFunctionsOnExample, APlcRequestRunsItsFunctionAndARefusedOneOnlyReports)
{
    Start();
    ASSERT_TRUE(Tick());
    messages.clear();
    uint16_t* control = g_controlBlocks[0].words;
    // Bit 15 makes the request and bit 14 asks for the switch to be on, so W2 is 0xC000.
    control[2] = 0x8000 | 0x4000;
    control[3] = 101;
    control[4] = 1;
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(State(101));
    EXPECT_EQ(g_runtimeClock.system, 1);
    // The same request again keeps the switch as the PLC wants it.
    control[2] = 0x8000 | 0x4000;
    control[3] = 101;
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(State(101));
    // Without bit 14, and with a code that cannot run here, the request must leave only a report;
    // 13 appears in it as dh.
    control[2] = 0x8000;
    control[3] = 13;
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(Reported("13 (dh)")) << Joined();
    EXPECT_FALSE(State(13));
}

}  // namespace
