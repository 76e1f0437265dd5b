/*
 * Drives the on-screen keyboard and the help window with mouse events sent to a CInspectorFrame,
 * and checks the popup, the tag image and the stored window position. Each test calls StartFrame
 * first, because the mask, the popup and the page size come from the started runtime. Mouse events
 * end up in g_inputQueue and take effect only when Tick runs a cycle, so events and cycles
 * alternate. A popup Kind of 0 means that no popup is open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <string>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"

namespace {

// The runtime on the compiled example behind the real window: mouse clicks on the window
// reach the mask and the on-screen keyboard through the cycle.
class KeyboardOnExample : public test::ExampleRuntime {
protected:
    void StartFrame()
    {
        // The runtime starts first because the window takes its size from page 0 of g_graphic.
        // With equal sizes, the mask's object coordinates serve directly as click positions.
        Start();
        const int width = g_graphic->GetPageWidth(0);
        const int height = g_graphic->GetPageHeight(0);
        frame = std::make_unique<CInspectorFrame>("x", width, height);
        frame->SetPagePainter([this](QPainter& painter) { parts->PaintDisplayPage(painter); });
        frame->show();
    }
    void TearDown() override
    {
        // The painter set in StartFrame reaches into parts, so the window goes before the base
        // fixture takes the runtime down.
        frame.reset();
        test::ExampleRuntime::TearDown();
    }
    // A click of the window, then the cycles that take its press and its release.
    void Click(int x, int y)
    {
        // The click only queues input. Ticking until the queue is empty lets callers check the
        // result at once.
        QTest::mouseClick(frame.get(), Qt::LeftButton, {}, QPoint(x, y));
        while (!g_inputQueue.IsEmpty())
            ASSERT_TRUE(Tick());
    }
    void ClickKey(const std::string& label)
    {
        const CPopupWindow& popup = g_maskManager->Popup();
        // The search begins one past FirstKey() and takes the first non-empty key whose label
        // matches exactly.
        for (size_t i = static_cast<size_t>(popup.FirstKey()) + 1; i < popup.Keys().size(); ++i) {
            const SPopupKey& key = popup.Keys()[i];
            if (key.label == label && !key.IsEmpty()) {
                // Returning right after the click matters: the click may close the popup, and key
                // refers into its key list.
                Click((key.left + key.right) / 2, (key.top + key.bottom) / 2);
                return;
            }
        }
        FAIL() << "no key " << label;
    }

    std::unique_ptr<CInspectorFrame> frame;
};

TEST_F(KeyboardOnExample, AValueEntryOpensTheKeyboardAndTheTypedValueReachesTheTag)
{
    StartFrame();
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    const int index = CMaskManager::FindObjectOfType(mask, 0, ObjectType::ValueEntry);
    ASSERT_NE(index, CMaskManager::kNoObject) << "the example's entry mask has a value entry";
    const SObjectHead& object = mask.Object(static_cast<size_t>(index));
    const uint8_t* bytes = mask.ObjectBytes(static_cast<size_t>(index));
    const int type = bytes[30];
    // The tag number is stored low byte first: bytes 5 and 1 give 5 | 1 << 8 = 261. Byte 30 holds
    // the tag type that goes with it.
    const uint16_t tag = static_cast<uint16_t>(bytes[28] | (bytes[29] << 8));
    Click((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    ASSERT_EQ(g_maskManager->Popup().Kind(), bytes[42]) << "the keyboard of the object's key code";
    EXPECT_TRUE(g_maskManager->IsPressedObject(object));
    ClickKey("4");
    ClickKey("2");
    // The label has a line break between its letters and must be given in just this form, as
    // ClickKey compares whole labels.
    ClickKey("R\nE\nT");
    EXPECT_EQ(g_maskManager->Popup().Kind(), 0);
    // The digits are appended in the order typed, so 4 and then 2 are stored as 42.
    EXPECT_EQ(g_tagImage->GetValue(type, tag), 42u);
    EXPECT_FALSE(g_maskManager->IsPressedObject(object));
}

TEST_F(KeyboardOnExample, EscapeOnTheKeyboardLeavesTheTagAsItWas)
{
    StartFrame();
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    const int index = CMaskManager::FindObjectOfType(mask, 0, ObjectType::ValueEntry);
    ASSERT_NE(index, CMaskManager::kNoObject);
    const SObjectHead& object = mask.Object(static_cast<size_t>(index));
    const uint8_t* bytes = mask.ObjectBytes(static_cast<size_t>(index));
    const uint32_t before = g_tagImage->GetValue(bytes[30], static_cast<uint16_t>(bytes[28] | (bytes[29] << 8)));
    Click((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    // A digit goes in before ESC so that there is an entry to discard.
    ClickKey("7");
    ClickKey("ESC");
    EXPECT_EQ(g_maskManager->Popup().Kind(), 0);
    EXPECT_EQ(g_tagImage->GetValue(bytes[30], static_cast<uint16_t>(bytes[28] | (bytes[29] << 8))), before);
}

TEST_F(KeyboardOnExample, AKeyboardDraggedByItsTitleKeepsItsPlaceInTheRetentiveParameters)
{
    StartFrame();
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    const int index = CMaskManager::FindObjectOfType(mask, 0, ObjectType::ValueEntry);
    ASSERT_NE(index, CMaskManager::kNoObject);
    const SObjectHead& object = mask.Object(static_cast<size_t>(index));
    Click((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    CPopupWindow& popup = g_maskManager->Popup();
    const int kind = popup.Kind();
    const CPopupWindow::Family family = CPopupWindow::FamilyOf(kind);
    ASSERT_NE(family, CPopupWindow::NoFamily);
    // A copy, because popup refers to the live window, whose rectangle changes with the drag.
    const PanelRect before = popup.Rect();
    const SPopupKey& title = popup.Keys()[3];
    const QPoint grab((title.left + title.right) / 2, (title.top + title.bottom) / 2);
    // The drop lies 40 right and 30 down of the grab point, so a window at 100, 50 has to end at
    // 140, 80.
    const QPoint drop = grab + QPoint(40, 30);
    QTest::mousePress(frame.get(), Qt::LeftButton, {}, grab);
    // Press, move and release each get their own cycle, so the drag is seen step by step.
    ASSERT_TRUE(Tick());
    // A move event names no button of its own; the held left button is passed in the buttons
    // argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(drop), QPointF(drop), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(frame.get(), &move);
    ASSERT_TRUE(Tick());
    QTest::mouseRelease(frame.get(), Qt::LeftButton, {}, drop);
    while (!g_inputQueue.IsEmpty())
        ASSERT_TRUE(Tick());
    ASSERT_EQ(popup.Kind(), kind) << "reopened where it was dropped";
    EXPECT_EQ(popup.Rect().x1, before.x1 + 40);
    EXPECT_EQ(popup.Rect().y1, before.y1 + 30);
    ClickKey("ESC");
    // The next start reads the family's origin back.
    popup.SetOrigin(family, 0, 0);
    // The origin in memory was just set to 0, 0, so the dragged position can only come back from
    // the retentive parameters.
    RestoreSystemWindowPositions();
    EXPECT_EQ(popup.Origin(family).x, before.x1 + 40);
    EXPECT_EQ(popup.Origin(family).y, before.y1 + 30);
}

TEST_F(KeyboardOnExample, TheHelpButtonShowsItsTextOverTheHelpWindowUntilTouched)
{
    StartFrame();
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    const int button = CMaskManager::FindObjectOfType(mask, 0, ObjectType::HelpButton);
    const int window = CMaskManager::FindObjectOfType(mask, 0, ObjectType::HelpWindow);
    ASSERT_NE(button, CMaskManager::kNoObject);
    ASSERT_NE(window, CMaskManager::kNoObject);
    const SObjectHead& help = mask.Object(static_cast<size_t>(button));
    const SObjectHead& area = mask.Object(static_cast<size_t>(window));
    Click((help.x1 + help.x2) / 2, (help.y1 + help.y2) / 2);
    ASSERT_EQ(g_maskManager->Popup().Kind(), 100) << Joined();
    // The left and bottom edges are compared, so the text window has to sit in the lower left
    // corner of the help window's area.
    EXPECT_EQ(g_maskManager->Popup().Rect().x1, area.x1);
    EXPECT_EQ(g_maskManager->Popup().Rect().y2, area.y2);
    // The button stays pressed as long as its text is shown, and the touch that closes the text
    // releases it.
    EXPECT_TRUE(g_maskManager->IsPressedObject(help));
    Click((area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2);
    EXPECT_EQ(g_maskManager->Popup().Kind(), 0);
    EXPECT_FALSE(g_maskManager->IsPressedObject(help));
}

}  // namespace
