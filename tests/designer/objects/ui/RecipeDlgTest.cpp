/*
 * Checks the recipe sheet with its general, tag, mode and condition pages. The tests open it by
 * object kind, as the designer does, work its controls in the modal run and compare the record
 * afterwards. Much of it is about values that depend on each other: the mode decides about frame,
 * touch, functions and condition, and the number of records limits the groups. The rest covers the
 * layout of the tag list, the keys in an edit, the fixed recipe number and the usage list of the
 * index tag.
 */
#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <algorithm>

#include "CompileLanguage.h"
#include "SheetFixture.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/model/OneLevel.h"
#include "designer/model/VfRecipe.h"
#include "designer/app/ui/NumberField.h"
#include "designer/objects/ui/ObjectSheetTable.h"
#include "designer/objects/ui/RecipeDlg.h"

namespace {

using sheet_fixture::SheetFixture;

class RecipeDlgTest : public SheetFixture {
protected:
    RecipeDlgTest()
    {
        // The state's text number 0 names a standard text, as in a project made by the designer.
        compile_fixture::AddText(project, 0, 0, "Recipe");
        // Added in the body and not in the initialiser list, so that text 0 exists before the
        // object does.
        object = AddObject(ObjectKind::Recipe);
    }

    CVfRecipe& Record() { return *object->PropertiesAs<CVfRecipe>(); }
    int Run(const std::function<void(CRecipeDlg&)>& step)
    {
        // RunObjectSheet picks the sheet by the kind of the object, so the cast also checks that a
        // recipe gets a CRecipeDlg. A reference cast throws if it does not.
        return RunWith([this] { return RunObjectSheet(*object, maskNumber, nullptr); },
                       [step](CMyPropSheet& sheet) { step(dynamic_cast<CRecipeDlg&>(sheet)); });
    }
    // A row holds the tag name, a tab and the type, hence the comparison of the start. If several
    // rows match, the last one wins; if none does, the current row stays.
    static void SelectRow(QListWidget* list, const QString& start)
    {
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith(start))
                list->setCurrentRow(row);
    }

    const sheet_fixture::CompileLanguage language;
    CDrawObj* object = nullptr;
};

TEST_F(RecipeDlgTest, OkWritesEveryPageThatWasShownAndTheRecipeCompiles)
{
    const int result = Run([](CRecipeDlg& sheet) {
        CRecipeGeneral& general = sheet.General();
        general.NameEdit()->setText("REC1");
        general.RecordsField()->Edit()->setText("5");
        // Ticking the box is enough to choose an index tag: no name is picked here, and the record
        // still gets LEVEL.
        general.IndexTagBox()->click();
        sheet.SetActivePage(1);
        CRecipeBlockPage& tags = sheet.BlockPage();
        SelectRow(tags.AvailableList(), "SETPOINT");
        tags.AddButton()->click();
        // Selected by name again, since the row numbers may have changed when the first tag was
        // added.
        SelectRow(tags.AvailableList(), "MOTOR");
        tags.AddButton()->click();
        sheet.SetActivePage(2);
        sheet.ModePage().ModeButton(0)->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Record().m_recipeName, "REC1");
    EXPECT_EQ(Record().m_recordCount, 5);
    // The names are stored in the order in which they were added, not in the order of the
    // project's lists.
    EXPECT_EQ(Record().m_tagNames, (std::vector<std::string>{"SETPOINT", "MOTOR"}));
    EXPECT_EQ(Record().m_recordTag, "LEVEL");
    EXPECT_EQ(Uses("LEVEL"), 1);
    EXPECT_EQ(Record().m_extension.m_mode, 0);
    EXPECT_EQ(Record().m_headStyle, 0);
    // 0xFFFF stands for no fixed number, as the fixed number box was not ticked.
    EXPECT_EQ(Record().m_memorySlot, 0xFFFF);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(RecipeDlgTest, TheTagTypesStandInOneColumnBehindTheLongestName)
{
    Run([](CRecipeDlg& sheet) {
        sheet.SetActivePage(1);
        QListWidget* list = sheet.BlockPage().AvailableList();
        ASSERT_GT(list->count(), 1);
        // The delegate is asked for its size outside of a paint run, so the option has to carry
        // the font and metrics of the list itself.
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.font = list->font();
        option.fontMetrics = list->fontMetrics();
        const QFontMetrics& metrics = list->fontMetrics();
        int widestName = 0;
        for (int row = 0; row < list->count(); ++row)
            widestName = std::max(widestName, metrics.horizontalAdvance(list->item(row)->text().section('\t', 0, 0)));
        // Each row is as wide as the type column's start plus its type.
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->item(row)->text();
            const int width = list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).width();
            // Works back from the row width to the start of the type column by taking off the
            // type's width and the fixed 8. With a widest name of 70, two blanks of 6 and a type
            // of 30, a row of 113 gives 113 - 30 - 8 = 75, which lies above 70 and not above 76.
            const int typeStart = width - metrics.horizontalAdvance(text.section('\t', 1)) - 8;
            EXPECT_GT(typeStart, widestName) << text.toStdString();
            EXPECT_LE(typeStart, widestName + metrics.horizontalAdvance(QStringLiteral("  "))) << text.toStdString();
        }
        sheet.PressButton(CMyPropSheet::Place::Cancel);
    });
}

TEST_F(RecipeDlgTest, CancelChangesNothing)
{
    // Name and tag are set in the record beforehand, so a lost value cannot be mistaken for an
    // empty default.
    Record().m_recipeName = "KEEP";
    Record().m_tagNames = {"LEVEL"};
    const int result = Run([](CRecipeDlg& sheet) {
        sheet.General().NameEdit()->setText("OTHER");
        sheet.SetActivePage(1);
        // Row 0 is LEVEL, the one tag of the recipe, so the list in the sheet is empty when Cancel
        // is pressed.
        sheet.BlockPage().RecipeList()->setCurrentRow(0);
        sheet.BlockPage().RemoveButton()->click();
        sheet.SetActivePage(2);
        sheet.ModePage().ModeButton(0)->click();
        PressCancel(sheet);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Record().m_recipeName, "KEEP");
    EXPECT_EQ(Record().m_tagNames, std::vector<std::string>{"LEVEL"});
    EXPECT_EQ(Record().m_extension.m_mode, 1);
}

TEST_F(RecipeDlgTest, TheTableModeStoresTheSunkenFrameAndNoTouch)
{
    Record().m_recipeName = "TAB";
    // Stored as 1 on purpose: the 0 at the end has to come from the sheet. A new recipe starts in
    // the table mode, so no mode is chosen here.
    Record().m_optionA = 1;
    Run([](CRecipeDlg& sheet) {
        EXPECT_FALSE(sheet.General().DelayedBox()->isEnabled());
        EXPECT_FALSE(sheet.General().DelayedBox()->isChecked());
        EXPECT_TRUE(sheet.General().FrameButton(0)->isChecked());
        PressOk(sheet);
    });
    // The sheet shows frame button 0, but OK stores 3 and not the button's number.
    EXPECT_EQ(Record().m_headStyle, 3);
    EXPECT_EQ(Record().m_optionA, 0);
}

TEST_F(RecipeDlgTest, FewerRecordsShrinkTheGroups)
{
    project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>());
    // Groups of 4 and 5 make 9 and fit into 10 records, but not into 6. The second group keeps its
    // 5 and the first drops to 6 - 5 = 1. The fields already show this before OK.
    Record().m_recordCount = 10;
    Record().m_optionC = 4;
    Record().m_optionD = 5;
    Run([](CRecipeDlg& sheet) {
        sheet.General().RecordsField()->Edit()->setText("6");
        EXPECT_EQ(sheet.General().Group1Field()->Value(), 1);
        EXPECT_EQ(sheet.General().Group2Field()->Value(), 5);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_recordCount, 6);
    EXPECT_EQ(Record().m_optionC, 1);
    EXPECT_EQ(Record().m_optionD, 5);
}

TEST_F(RecipeDlgTest, TheModePageKeepsAColumnAndClearsFunctionsInModeZero)
{
    // 0x7F has seven bits set, as many as the function list has entries.
    Record().m_extension.m_option = 0x7F;
    Run([](CRecipeDlg& sheet) {
        sheet.SetActivePage(2);
        CRcpModePage& mode = sheet.ModePage();
        EXPECT_EQ(mode.FunctionList()->topLevelItemCount(), 7);
        // Clicks the three columns off one after the other. The last one refuses, so that a column
        // remains: bit 2 alone gives the 4 expected in the record.
        for (int bit = 0; bit < 3; ++bit)
            mode.ColumnBox(bit)->click();
        EXPECT_TRUE(mode.ColumnBox(2)->isChecked());
        // Mode 0 locks the function list, and OK then stores 0 in place of the 0x7F.
        mode.ModeButton(0)->click();
        EXPECT_FALSE(mode.FunctionList()->isEnabled());
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_extension.m_functionSwitches, 4);
    EXPECT_EQ(Record().m_extension.m_option, 0);
}

TEST_F(RecipeDlgTest, TheConditionIsOfferedOnlyOnceTheModePageLeavesTheTableMode)
{
    // Each flag starts with the opposite of its expected value, so a step that did not run is
    // noticed.
    bool inTableMode = true;
    bool afterSwitch = false;
    Run([&](CRecipeDlg& sheet) {
        // The condition page is shown once before and once after the mode change, and its box is
        // read both times while the page is active.
        sheet.SetActivePage(3);
        inTableMode = sheet.DisablePage().DisableBox()->isEnabled();
        sheet.SetActivePage(2);
        sheet.ModePage().ModeButton(0)->click();
        sheet.SetActivePage(3);
        afterSwitch = sheet.DisablePage().DisableBox()->isEnabled();
        PressCancel(sheet);
    });
    EXPECT_FALSE(inTableMode);
    EXPECT_TRUE(afterSwitch);
}

TEST_F(RecipeDlgTest, ReturnAndEscapeInAnEditOnlyMoveTheFocusToOk)
{
    Record().m_recipeName = "KEEP";
    bool visible = false;
    bool okFocused = false;
    Run([&](CRecipeDlg& sheet) {
        // A widget has the keyboard focus only in an active window, so the test waits for that
        // before it sends keys.
        sheet.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
        sheet.General().NameEdit()->setFocus();
        // Both keys go straight to the edit, wherever the focus is by then. If one of them closed
        // the sheet, it would no longer be visible below.
        QTest::keyClick(sheet.General().NameEdit(), Qt::Key_Escape);
        QTest::keyClick(sheet.General().NameEdit(), Qt::Key_Return);
        visible = sheet.isVisible();
        okFocused = sheet.GetButton(CMyPropSheet::Place::Ok)->hasFocus();
        PressCancel(sheet);
    });
    EXPECT_TRUE(visible);
    EXPECT_TRUE(okFocused);
}

TEST_F(RecipeDlgTest, AFixedRecipeNumberIsKeptAndClearingItStoresNone)
{
    Record().m_recipeName = "NUM";
    Record().m_memorySlot = 7;
    Run([](CRecipeDlg& sheet) {
        EXPECT_TRUE(sheet.General().FixedNumberBox()->isChecked());
        EXPECT_EQ(sheet.General().NumberField()->Value(), 7);
        sheet.General().NumberField()->Edit()->setText("12");
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_memorySlot, 12);
    // The second run starts from the 12 that the first one stored. Unticking the box puts 0xFFFF
    // into the field at once, and OK writes it.
    Run([](CRecipeDlg& sheet) {
        sheet.General().FixedNumberBox()->click();
        EXPECT_EQ(sheet.General().NumberField()->Value(), 0xFFFF);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_memorySlot, 0xFFFF);
}

TEST_F(RecipeDlgTest, ClearingTheIndexTagOnlyTakesTheMaskFromTheOldTag)
{
    Record().m_recipeName = "IDX";
    Record().m_recordTag = "LEVEL";
    // The record was filled by hand, so the mask has to be entered in the usage list by hand too.
    // Otherwise the 0 expected below would hold from the start.
    Tag("LEVEL")->m_usage.push_back(maskNumber);
    Run([](CRecipeDlg& sheet) {
        EXPECT_TRUE(sheet.General().IndexTagBox()->isChecked());
        sheet.General().IndexTagBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_recordTag, "");
    EXPECT_EQ(Uses("LEVEL"), 0);
    // The tag is given up without a question or message to the user.
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace

