/*
 * Drives the object sheets from a real mask window instead of calling them directly. The fixture
 * puts a rectangle into a view whose hooks lead to the sheets, and a queued callback fills in the
 * sheet as soon as it runs modally. One test gets there with mouse events, the other with the
 * properties command, and both expect the new line width in the object and a modified document.
 */
#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "designer/model/ObjectKinds.h"
#include "designer/objects/ui/ObjectSheets.h"
#include "designer/objects/ui/RectPage.h"
#include "support/TempDir.h"

namespace {

// A listed mask in a real mask window with the object sheets installed.
class MaskWindowSheetTest : public test::EditorFixture {
protected:
    // The document gets its path, its project entry and its size before the view is initialised.
    // The modified flag is cleared last, because the tests read it to learn whether the sheet
    // changed something.
    MaskWindowSheetTest()
    {
        doc.SetPathName((folder.Path() / "window.msk").string());
        project.AddMask("window.msk");
        doc.SetMaskSize(640, 480, 1);
        InstallObjectSheets();
        widget.View().OnInitialUpdate();
        widget.View().OnActivateView(true);
        rect = Add(ObjectKind::Rectangle, 100, -100);
        doc.SetModified(false);
    }
    // The hooks are reached through a free function and not through the view, so they would
    // outlast this fixture if they were not removed.
    ~MaskWindowSheetTest() override { RemoveObjectSheets(); }

    // Once a sheet shows, its line width becomes 4 and OK is pressed.
    void ConfirmWidthFour()
    {
        // Has to be called before the sheet is opened: opening blocks in the modal loop, and that
        // loop is what delivers the zero timer.
        QTimer::singleShot(0, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* sheet = dynamic_cast<CMyPropSheet*>(window); sheet && sheet->isVisible()) {
                    shown = true;
                    if (auto* page = dynamic_cast<CRectPage*>(sheet->GetPage(0)))
                        page->WidthEdit()->setText(QStringLiteral("4"));
                    sheet->PressButton(CMyPropSheet::Place::Ok);
                }
        });
    }

    test::EnglishTexts texts;
    test::TempDir folder;
    MaskViewGroup group{doc};
    // Declared behind the group because its constructor takes it: members are built in the order
    // of their declaration and destroyed in reverse.
    MaskViewWidget widget{doc, group};
    CDrawObj* rect = nullptr;
    bool shown = false;
};

TEST_F(MaskWindowSheetTest, ADoubleClickOnTheObjectOpensItsSheet)
{
    ConfirmWidthFour();
    // The middle of the rectangle, which is 100 wide and 50 high from (100, -100): 100 + 50 = 150
    // and -100 - 25 = -125. Mask y values fall towards the bottom.
    const ClientPoint inside = widget.View().DocToClient(MaskPoint{150, -125});
    widget.View().OnLButtonDown(Qt::NoModifier, inside);
    widget.View().OnLButtonUp(Qt::NoModifier, inside);
    widget.View().OnLButtonDblClk(Qt::NoModifier, inside);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rect->GetLineWidth(), 4);
    EXPECT_TRUE(doc.IsModified());
    // The streamed text is evaluated only if the check fails, and then there is a first message to
    // read.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().front();
}

TEST_F(MaskWindowSheetTest, ThePropertiesCommandOfTheContextMenuOpensItsSheet)
{
    ConfirmWidthFour();
    // The command works on the selection, so the rectangle has to be selected first.
    widget.View().Select(rect);
    widget.View().OnEditProperties();
    EXPECT_TRUE(shown);
    EXPECT_EQ(rect->GetLineWidth(), 4);
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
