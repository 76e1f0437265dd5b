/*
 * Runs the compiled example one cycle at a time on a test clock and judges the result by what is
 * drawn and what the PLC would receive. The tests find an object on the mask shown, compare the
 * pixels inside it from one cycle to the next, and send touches through the input queue. PLC texts
 * are written and read back through the same helpers, so screen, text keyboard and stored text are
 * checked against each other. Nothing is drawn or handled between cycles, so a change counts only
 * after a Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDateTime>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/PopupWindow.h"
#include "platform/WallClock.h"

namespace {

// The runtime on the compiled example with the panel's local time following the test
// clock from 5 March 2001, 14:07:58.
class TimeAndTextOnExample : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        // The base runtime comes up first, because the wall clock below reads its test clock.
        test::ExampleRuntime::SetUp();
        // The time is worked out again at each call as Base plus the test clock's milliseconds, so
        // advancing the clock is all it takes to move the panel's time.
        wall = std::make_unique<platform::ScopedWallClock>(
            platform::WallClock([this] { return Base().addMSecs(static_cast<qint64>(clock.Now())); }));
    }
    void TearDown() override
    {
        // The override holds a lambda that reads this fixture's clock, so it has to go while the
        // runtime is still up.
        wall.reset();
        test::ExampleRuntime::TearDown();
    }
    // Two seconds before 14:08:00, so a minute change comes soon after the start. UTC keeps the
    // result independent of the machine's time zone.
    static QDateTime Base() { return QDateTime(QDate(2001, 3, 5), QTime(14, 7, 58), Qt::UTC); }

    // One cycle a second later.
    bool NextSecond()
    {
        clock.Advance(950);
        return Tick();
    }
    // The page's colours inside the object.
    std::vector<int> Area(const SObjectHead& object)
    {
        // GetPixel reads the active page, so page 0 is selected first and stays selected
        // afterwards.
        g_graphic->SetActivePage(0);
        std::vector<int> colors;
        // Three pixels on each side are left out, so a change at the edge does not count. An
        // object no more than six pixels wide or high gives an empty list, and two empty lists
        // compare equal.
        for (int y = object.y1 + 3; y < object.y2 - 3; ++y)
            for (int x = object.x1 + 3; x < object.x2 - 3; ++x)
                colors.push_back(g_graphic->GetPixel(x, y));
        return colors;
    }
    // The index of the first object of the type on the mask shown, with the byte at the
    // offset nonzero when asked.
    int ObjectOf(uint16_t type, size_t nonzeroByte = 0)
    {
        // Zero for the offset means no condition, so byte 0 itself cannot be asked for. The index
        // holds only for the current mask, and callers must rule out -1 before casting it to
        // size_t.
        const CMaskRecord& mask = g_maskManager->CurrentMask();
        for (size_t i = 0; i < mask.ObjectCount(); ++i)
            if (mask.Object(i).type == type && (nonzeroByte == 0 || mask.ObjectBytes(i)[nonzeroByte] != 0))
                return static_cast<int>(i);
        return -1;
    }
    // Shows the first mask of the example that has a PLC text with a key code.
    bool ShowMaskWithEditableText()
    {
        for (unsigned number = 0; number < 16; ++number) {
            // Candidates are loaded into a probe, so the mask shown stays in place until one fits.
            // Numbers that do not load are skipped.
            CMaskRecord probe;
            if (!g_maskManager->LoadMask(CMaskManager::GetMaskFileName(number), probe))
                continue;
            for (size_t i = 0; i < probe.ObjectCount(); ++i)
                if (probe.Object(i).type == ObjectType::PlcText && probe.ObjectBytes(i)[30] != 0) {
                    // The new number is checked after one more cycle. The first fitting mask
                    // decides: if the change fails, no later one is tried.
                    g_maskManager->ChangeMask(number, false, 0, 0, 0, 0, 0, false);
                    return Tick() && g_maskManager->CurrentMaskNumber() == number;
                }
        }
        return false;
    }

    std::unique_ptr<platform::ScopedWallClock> wall;
};

TEST_F(TimeAndTextOnExample, TheEntryMasksClockShowsEverySecondThroughTheCycle)
{
    Start();
    const int index = ObjectOf(ObjectType::TimeDate);
    ASSERT_GE(index, 0) << "the entry mask has a time/date object";
    const SObjectHead& object = g_maskManager->CurrentMask().Object(static_cast<size_t>(index));
    ASSERT_TRUE(NextSecond());
    // A second has already passed here, so the comparison starts from a clock that has been
    // through a cycle.
    std::vector<int> previous = Area(object);
    for (int second = 0; second < 3; ++second) {
        ASSERT_TRUE(NextSecond());
        const std::vector<int> now = Area(object);
        EXPECT_NE(now, previous) << "second " << second;
        previous = now;
    }
}

TEST_F(TimeAndTextOnExample, TheHoursAndMinutesOfTheAlarmMaskTurnOnceAMinute)
{
    Start();
    ASSERT_TRUE(ShowMaskWithEditableText()) << Joined();
    const int index = ObjectOf(ObjectType::TimeDate);
    ASSERT_GE(index, 0);
    const SObjectHead& object = g_maskManager->CurrentMask().Object(static_cast<size_t>(index));
    // Taken after the mask change and its cycle, so the switch itself is not counted as a change.
    std::vector<int> previous = Area(object);
    int changes = 0;
    // From about 14:07:59 to 14:10:29: the minute turns three times.
    for (int second = 0; second < 150; ++second) {
        ASSERT_TRUE(NextSecond());
        const std::vector<int> now = Area(object);
        // Counts changes against the picture just before. The turns to 14:08, 14:09 and 14:10 make
        // three, while a clock showing seconds would change at nearly every step.
        changes += now != previous ? 1 : 0;
        previous = now;
    }
    EXPECT_EQ(changes, 3);
}

TEST_F(TimeAndTextOnExample, ThePlcTextShowsWhatItsMessageHoldsAndOpensTheTextKeyboard)
{
    Start();
    ASSERT_TRUE(ShowMaskWithEditableText()) << Joined();
    // Offset 30 holds the key code, so PLC texts that cannot be edited are passed over.
    const int index = ObjectOf(ObjectType::PlcText, 30);
    ASSERT_GE(index, 0);
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    const SObjectHead& object = mask.Object(static_cast<size_t>(index));
    const uint8_t* record = mask.ObjectBytes(static_cast<size_t>(index));
    EXPECT_EQ(record[30], 4) << "the text keyboard";
    // The message number is stored low byte first: bytes 0x05 and 0x01 would give 0x0105.
    const uint16_t n = static_cast<uint16_t>(record[28] | record[29] << 8);
    CPlcMessage message;
    ASSERT_TRUE(g_plcMessageManager->GetMessage(CPlcMessageManager::kPlcText, n, message));
    EXPECT_EQ(message.ElementCount(), 16);
    EXPECT_EQ(message.ByteCount(0), message.ElementCount()) << "the read and the write bound agree";
    const std::vector<int> empty = Area(object);
    // Bit 0 of byte 31 tells whether the text is kept with a length byte, and the writer has to
    // use the form the object expects.
    ASSERT_TRUE(WritePlcTextString((record[31] & 1) != 0, n, "AUTO"));
    ASSERT_TRUE(Tick());
    EXPECT_NE(Area(object), empty);
    std::vector<std::string> opened;
    int limit = 0;
    // A recording callback takes the place of the real keyboard, so the test sees the text and the
    // limit handed over without a popup. The second callback is left empty.
    g_maskManager->SetTextKeyboard({[&](const SObjectHead&, const std::string& text, int maxLength, uint8_t) {
                                        opened.push_back(text);
                                        limit = maxLength;
                                    },
                                    {}});
    // Press and release go into separate cycles, at the middle of the object, and together must
    // open the keyboard only once.
    g_inputQueue.PushPress((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    ASSERT_TRUE(Tick());
    g_inputQueue.PushRelease();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(opened.size(), 1u) << "a touch opens the text keyboard on the text";
    EXPECT_EQ(opened[0], "AUTO");
    // One less than the 16 elements of the message.
    EXPECT_EQ(limit, 15);
}

// In the real window the text keyboard opens on the PLC's text, shows what is typed in the
// object, and its end stores the text for the PLC.
TEST_F(TimeAndTextOnExample, ThePlcTextIsRetypedOnTheTextKeyboardAndStoredForThePlc)
{
    Start();
    ASSERT_TRUE(ShowMaskWithEditableText()) << Joined();
    const int index = ObjectOf(ObjectType::PlcText, 30);
    ASSERT_GE(index, 0);
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    const SObjectHead& object = mask.Object(static_cast<size_t>(index));
    const uint8_t* record = mask.ObjectBytes(static_cast<size_t>(index));
    const bool lengthByte = (record[31] & 1) != 0;
    const uint16_t n = static_cast<uint16_t>(record[28] | record[29] << 8);
    // The text must be stored and a cycle run before the touch, as the keyboard is expected to
    // open on it.
    ASSERT_TRUE(WritePlcTextString(lengthByte, n, "AUTO"));
    ASSERT_TRUE(Tick());
    g_inputQueue.PushPress((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    ASSERT_TRUE(Tick());
    g_inputQueue.PushRelease();
    ASSERT_TRUE(Tick());
    CPopupWindow& popup = g_maskManager->Popup();
    ASSERT_EQ(popup.Kind(), 4) << "the text keyboard " << Joined();
    EXPECT_EQ(popup.EnteredText(), "AUTO");
    EXPECT_EQ(popup.TextLimit(), 15);
    ASSERT_NE(g_maskManager->TextKeyboard().editedText, nullptr);
    const std::string* shown = g_maskManager->TextKeyboard().editedText(object);
    ASSERT_NE(shown, nullptr) << "the object shows the text being typed";
    // Sets the whole entry at once instead of pressing keys. Accepting it both closes the popup
    // and stores the text.
    popup.SetEnteredText("HAND");
    popup.AcceptTextEntry(0);
    EXPECT_EQ(popup.Kind(), 0);
    std::string stored;
    // Read with the same length-byte setting and number as the write, otherwise the two texts
    // could not be compared.
    ASSERT_TRUE(ReadPlcTextString(lengthByte, n, stored));
    EXPECT_EQ(stored, "HAND");
    // Once the entry has ended, the object has no typed text to show any more.
    EXPECT_EQ(g_maskManager->TextKeyboard().editedText(object), nullptr);
}

}  // namespace
