/*
 * Checks the way from an object to its sheet and back: which sheet opens, what OK and Cancel do to
 * the object, and when the mask counts as modified. The first group of tests opens rectangles and
 * buttons through the installed hook, or calls the opener directly where no sheet is expected. The
 * second group uses a small button sheet defined here, whose condition page is the part under
 * test, and also looks at the usage lists of the tags. Edits run inside the modal loop, so the
 * results are read after it has returned.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "SheetFixture.h"
#include "designer/app/PictureImport.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/editor/ui/MaskViewHooks.h"
#include "designer/model/VfBtn.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/ObjectSheetTable.h"
#include "designer/objects/ui/ObjectSheets.h"
#include "designer/objects/ui/RectPage.h"

namespace {

using sheet_fixture::SheetFixture;

class ObjectSheetOpenerTest : public SheetFixture {
protected:
    ~ObjectSheetOpenerTest() override { RemoveObjectSheets(); }

    // Opens the object through the installed hook, as a double click does, with the step
    // acting on the sheet.
    void Open(CDrawObj& object, const std::function<void(CMyPropSheet&)>& step)
    {
        // The flag is cleared after the caller has added and prepared its object, so a set flag
        // afterwards comes from the sheet.
        InstallObjectSheets();
        doc.SetModified(false);
        RunWith(
            [&] {
                GetMaskViewHooks().openObject(object, view);
                // RunWith wants a number, but the hook's outcome is read from the object and the
                // document instead.
                return 0;
            },
            step);
    }
};

TEST_F(ObjectSheetOpenerTest, OkWritesTheShapeBackAndMarksTheMaskModified)
{
    CDrawObj* rect = AddObject(ObjectKind::Rectangle);
    // The sheet is not asked to touch the label, yet OK has to leave it empty.
    rect->m_label = "old label";
    Open(*rect, [](CMyPropSheet& sheet) {
        auto* page = dynamic_cast<CRectPage*>(sheet.GetPage(0));
        ASSERT_NE(page, nullptr);
        page->WidthEdit()->setText(QStringLiteral("5"));
        page->NoFillBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(rect->GetLineWidth(), 5);
    // The one width field sets both pen widths, so widthY has to follow.
    EXPECT_EQ(rect->m_line.widthY, 5);
    EXPECT_EQ(rect->m_bFilled, 0);
    EXPECT_TRUE(rect->m_label.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ObjectSheetOpenerTest, CancelChangesNothing)
{
    CDrawObj* rect = AddObject(ObjectKind::Rectangle);
    // Copies of the values, not references, so that they keep the state from before the run.
    const MaskPen pen = rect->m_line;
    const int filled = rect->m_bFilled;
    Open(*rect, [](CMyPropSheet& sheet) {
        auto* page = dynamic_cast<CRectPage*>(sheet.GetPage(0));
        ASSERT_NE(page, nullptr);
        page->WidthEdit()->setText(QStringLiteral("7"));
        page->NoFillBox()->click();
        PressCancel(sheet);
    });
    EXPECT_EQ(rect->m_line, pen);
    EXPECT_EQ(rect->m_bFilled, filled);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ObjectSheetOpenerTest, OkWithoutAChangeLeavesTheMaskUnmodified)
{
    CDrawObj* rect = AddObject(ObjectKind::Rectangle);
    // Comparing the stored bytes of the whole document also catches changes in fields that the
    // other tests do not look at.
    const std::vector<uint8_t> before = doc.StoreArchiveBytes();
    Open(*rect, [](CMyPropSheet& sheet) { PressOk(sheet); });
    EXPECT_TRUE(doc.StoreArchiveBytes() == before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ObjectSheetOpenerTest, AnObjectBelowItsSizeThatTheSheetEnlargesMarksTheMaskModified)
{
    // A button without width is brought to its minimum size when its sheet was shown.
    CDrawObj* button = AddObject(ObjectKind::Button);
    // Setting right to left makes the width 0. Even Cancel leaves the enlarged rectangle behind,
    // so the mask has to be marked modified although no value was confirmed.
    button->m_rect.right = button->m_rect.left;
    const MaskRect small = button->m_rect;
    Open(*button, [](CMyPropSheet& sheet) { PressCancel(sheet); });
    EXPECT_NE(button->m_rect, small);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ObjectSheetOpenerTest, AWidthOutOfRangeKeepsTheSheetOpenWithItsMessage)
{
    CDrawObj* rect = AddObject(ObjectKind::Rectangle);
    const MaskPen pen = rect->m_line;
    bool stayedOpen = false;
    Open(*rect, [&stayedOpen](CMyPropSheet& sheet) {
        auto* page = dynamic_cast<CRectPage*>(sheet.GetPage(0));
        // 21 is one above the upper limit of 20 that the message names.
        page->WidthEdit()->setText(QStringLiteral("21"));
        PressOk(sheet);
        // Visibility is read between the two presses. The Cancel after it is needed to end the
        // modal loop, since the refused OK leaves the sheet open.
        stayedOpen = sheet.isVisible();
        PressCancel(sheet);
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_EQ(messages.Texts().back(), FormatResString(44888, {0, 20}));
    EXPECT_EQ(rect->m_line, pen);
}

TEST_F(ObjectSheetOpenerTest, AKindWithoutSheetSaysSoAndChangesNothing)
{
    // Every dynamic kind has its sheet; the area selection's kind has none.
    CDrawRect area(MaskRect{10, -10, 110, -60}, ObjectKind::AreaSelect);
    // Called without RunWith, as no sheet comes up that a step could act on. The area is a local
    // object outside the document.
    EXPECT_EQ(RunObjectSheet(area, maskNumber, nullptr), kNoObjectSheet);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), FormatResString(43301, {GetObjectTypeText(ObjectKind::AreaSelect)}));
}

TEST_F(ObjectSheetOpenerTest, WithoutAFittingTagTheQuestionOffersOneAndNoSheetOpens)
{
    // With this list empty the button finds no tag that fits it. The answer has to be queued
    // before the call, because the question is asked inside it.
    project.m_tagLists[2].clear();
    CDrawObj* button = AddObject(ObjectKind::Button);
    messages.Answer(platform::MessageResult::No);
    doc.SetModified(false);
    OpenObjectSheet(*button, view);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), LoadResString(33052));
    EXPECT_FALSE(doc.IsModified());
}

// A sheet of the pattern with an empty general page: the condition page alone edits.
class TestButtonSheet : public CObjectSheet {
public:
    explicit TestButtonSheet(QWidget* parent = nullptr) : CObjectSheet(ObjectKind::Button, parent)
    {
        m_general.setWindowTitle(QStringLiteral("General"));
        // Adds just the general page of its own. The condition page follows it as page 1, which
        // makes the count of 2 checked below.
        AddPages(&m_general, {});
    }
    int EditObject(CVfBtn& record)
    {
        // The page gets pointers into the record and into this sheet, so both have to stay alive
        // until RunModal returns.
        DisablePage().Setup(ObjectKind::Button, &record.m_disable, MaskNumberPtr(), &m_frameStyle,
                            &m_displayMode);
        return RunModal();
    }
    QWidget m_general;
    int m_frameStyle = 0;
    int m_displayMode = 0;
};

class ObjectSheetPatternTest : public SheetFixture {
protected:
    int Run(const std::function<void(CMyPropSheet&)>& step)
    {
        return RunWith([this] { return RunKindSheet<TestButtonSheet, CVfBtn>(*button, maskNumber, nullptr); },
                       step);
    }
    // Shows the condition page, sets the disable condition on the tag and confirms or not.
    static void SetDisableTag(CMyPropSheet& sheet, const QString& tag, bool ok)
    {
        // Showing the page comes first: a page that was not shown writes nothing on OK, and the
        // settings below would be lost.
        sheet.SetActivePage(1);
        auto* page = dynamic_cast<CDisableObject*>(sheet.GetPage(1));
        ASSERT_NE(page, nullptr);
        page->DisableBox()->click();
        // Looks the tag up by its text, so the test does not depend on the order of the list. A
        // missing name would give -1 and clear the selection.
        page->DisableCombo()->setCurrentIndex(page->DisableCombo()->findText(tag));
        page->DisableValueButton(1)->click();
        ok ? PressOk(sheet) : PressCancel(sheet);
    }

    CDrawObj* button = AddObject(ObjectKind::Button);
    // Declared after the button because its initialiser reads it.
    CVfBtn& record = *button->PropertiesAs<CVfBtn>();
};

TEST_F(ObjectSheetPatternTest, TheCaptionIsTheKindsAndThereIsHelpButNoApply)
{
    QString caption;
    // Both flags start with the opposite of what is expected, so the test also fails if the step
    // has not run.
    bool apply = true;
    bool help = false;
    Run([&](CMyPropSheet& sheet) {
        caption = sheet.windowTitle();
        apply = sheet.GetButton(CMyPropSheet::Place::Apply)->isVisible();
        help = sheet.GetButton(CMyPropSheet::Place::Help)->isVisible();
        EXPECT_EQ(sheet.GetPageCount(), 2);
        PressCancel(sheet);
    });
    EXPECT_EQ(caption, ResText(33077));
    EXPECT_FALSE(apply);
    EXPECT_TRUE(help);
}

TEST_F(ObjectSheetPatternTest, OkWritesTheConditionAndMovesTheTagUse)
{
    // The general page is not part of this sheet: the record names its tag already.
    record.m_tag = "LAMP";
    record.m_displayMode = 1;
    EXPECT_EQ(Run([](CMyPropSheet& sheet) { SetDisableTag(sheet, QStringLiteral("MOTOR"), true); }),
              QDialog::Accepted);
    // Compares the whole flag word: besides the disable bit no other bit may be set.
    EXPECT_EQ(record.m_disable.m_flags, CVfDisableObj::kDisableBit);
    EXPECT_EQ(record.m_disable.m_disableTag, "MOTOR");
    EXPECT_EQ(record.m_disable.m_values, 1);
    // Uses counts the entries of this mask in the tag's usage list, so 1 also rules out a double
    // entry.
    EXPECT_EQ(Uses("MOTOR"), 1);
    const std::vector<std::string> errors = CompileErrors(*button);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ObjectSheetPatternTest, CancelLeavesTheConditionAndTheUsageLists)
{
    // A copy of the whole condition, which lets the check below cover its fields in one
    // comparison.
    const CVfDisableObj before = record.m_disable;
    EXPECT_EQ(Run([](CMyPropSheet& sheet) { SetDisableTag(sheet, QStringLiteral("MOTOR"), false); }),
              QDialog::Rejected);
    EXPECT_TRUE(record.m_disable == before);
    EXPECT_EQ(Uses("MOTOR"), 0);
}

TEST_F(ObjectSheetPatternTest, APageNeverShownWritesNothing)
{
    // A value put straight into the record. The condition page is not visited, so OK must not
    // replace it with the page's own setting.
    record.m_disable.m_mode = 5;
    Run([](CMyPropSheet& sheet) { PressOk(sheet); });
    EXPECT_EQ(record.m_disable.m_mode, 5);
}

}  // namespace
