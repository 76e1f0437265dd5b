#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>

#include "inspector/core/InputEventQueue.h"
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
        Start();
        const int width = g_graphic->GetPageWidth(0);
        const int height = g_graphic->GetPageHeight(0);
        frame = std::make_unique<CInspectorFrame>("x", width, height);
        frame->SetPagePainter([this](QPainter& painter) { parts->PaintDisplayPage(painter); });
        frame->show();
    }
    void TearDown() override
    {
        frame.reset();
        test::ExampleRuntime::TearDown();
    }
    // A click of the window, then the cycles that take its press and its release.
    void Click(int x, int y)
    {
        QTest::mouseClick(frame.get(), Qt::LeftButton, {}, QPoint(x, y));
        while (!g_inputQueue.IsEmpty())
            ASSERT_TRUE(Tick());
    }
    void ClickKey(const std::string& label)
    {
        const CPopupWindow& popup = g_maskManager->Popup();
        for (size_t i = static_cast<size_t>(popup.FirstKey()) + 1; i < popup.Keys().size(); ++i) {
            const SPopupKey& key = popup.Keys()[i];
            if (key.label == label && !key.IsEmpty()) {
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
    const uint16_t tag = static_cast<uint16_t>(bytes[28] | (bytes[29] << 8));
    Click((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    ASSERT_EQ(g_maskManager->Popup().Kind(), bytes[42]) << "the keyboard of the object's key code";
    EXPECT_TRUE(g_maskManager->IsPressedObject(object));
    ClickKey("4");
    ClickKey("2");
    ClickKey("R\nE\nT");
    EXPECT_EQ(g_maskManager->Popup().Kind(), 0);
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
    ClickKey("7");
    ClickKey("ESC");
    EXPECT_EQ(g_maskManager->Popup().Kind(), 0);
    EXPECT_EQ(g_tagImage->GetValue(bytes[30], static_cast<uint16_t>(bytes[28] | (bytes[29] << 8))), before);
}

}  // namespace
