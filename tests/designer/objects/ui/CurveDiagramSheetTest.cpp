/*
 * Opens the property sheet of a curve diagram, works its widgets as a user would and compares the
 * diagram's record before and after. A test first adds graph blocks and start values, then hands
 * Run a lambda that acts on the open sheet and ends it with OK or Cancel, and checks the record
 * once Run has returned. Widgets are found by object name inside a given page, so the tests depend
 * on those names and on the page order in CurvePage. Edits on several pages must reach the record
 * together on OK, or not at all.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "SheetFixture.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/objects/ui/CurveDiagrDlg.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/NumberSpinField.h"
#include "designer/objects/ui/ObjectSheetTable.h"

namespace {

using sheet_fixture::SheetFixture;

// Unscoped, so the values serve directly as page indexes for GetPage and SetActivePage and compare
// with GetActiveIndex. They have to follow the tab order of the sheet; the first test checks this
// for the general, condition and definitions pages.
enum CurvePage { General = 0, Condition = 1, XAxis = 2, YAxis = 3, Ruler = 4, Definitions = 5 };

// Finds a descendant of the page that matches both the object name and the widget type. A miss is
// recorded as a failure that prints the name, but EXPECT_NE does not stop the test and null is
// still returned, so a caller that uses the result at once needs the widget to exist.
template <class Widget>
Widget* Control(QWidget& page, const char* name)
{
    auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Puts the text into the edit inside the spin field instead of stepping the value. The null check
// leaves a missing field as the failure already recorded by Control.
void Type(QWidget& page, const char* field, const QString& text)
{
    if (auto* spin = Control<CNumberSpinField>(page, field))
        spin->Edit()->setText(text);
}

// setCurrentIndex does not emit activated, which Qt reserves for a choice by the user. Emitting it
// by hand runs the slots tied to that signal, even when the index was already the current one.
void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

class CurveDiagramSheetTest : public SheetFixture {
protected:
    CurveDiagramSheetTest()
    {
        // The object has to exist first: record is a typed pointer to that object's own
        // properties, so what the sheet writes to the object can be read through it.
        object = AddObject(ObjectKind::CurveDiagram);
        record = object->PropertiesAs<CVfCurveDiagram>();
    }

    // Adds a block to the project, which takes ownership. The archive flag decides whether the
    // large samples option is set, and the two tag names are what the definitions page later lists
    // as two rows. The block lives on the heap, so the returned reference stays good when further
    // blocks are added.
    CGraphBlock& AddBlock(const std::string& name, bool archive, int number)
    {
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = name;
        block->m_number = number;
        block->m_sampleCount = 2000;
        block->m_options = archive ? CGraphBlock::kOptionLargeSamples : 0;
        block->m_tagNames = {sheet_fixture::kValueTags[0], sheet_fixture::kValueTags[2]};
        project.m_graphBlocks.push_back(std::move(block));
        return *project.m_graphBlocks.back();
    }

    // Opens the sheet through RunObjectSheet and lets step act on it while it is open; the return
    // value is the dialog result. The cast is checked first, so step is not called with a sheet of
    // another class.
    int Run(const std::function<void(CCurveDiagrDlg&)>& step)
    {
        return RunWith([this] { return RunObjectSheet(*object, maskNumber, nullptr); },
                       [step](CMyPropSheet& sheet) {
                           auto* curves = dynamic_cast<CCurveDiagrDlg*>(&sheet);
                           ASSERT_NE(curves, nullptr);
                           step(*curves);
                       });
    }

    // The record as stored, to compare before and after.
    std::vector<uint8_t> Stored() const
    {
        // Comparing serialized bytes covers whatever Serialize writes, so a test need not name the
        // fields that should stay unchanged.
        platform::Archive archive;
        record->Serialize(archive);
        return archive.Bytes();
    }

    CDrawObj* object = nullptr;
    CVfCurveDiagram* record = nullptr;
};

TEST_F(CurveDiagramSheetTest, TheTabsPutTheConditionSecondAndTheDefinitionsLast)
{
    Run([](CCurveDiagrDlg& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 6);
        EXPECT_EQ(sheet.GetPage(General), &sheet.GeneralPage());
        EXPECT_EQ(sheet.GetPage(Condition), static_cast<QWidget*>(&sheet.DisablePage()));
        EXPECT_EQ(sheet.GetPage(Definitions), &sheet.DefinitionsPage());
        EXPECT_EQ(sheet.windowTitle(), QString::fromStdString(LoadResString(33083)));
        SheetFixture::PressCancel(sheet);
    });
}

TEST_F(CurveDiagramSheetTest, OkWritesEveryPageAndTheChangedDiagramCompiles)
{
    AddBlock("Trend", false, 1);
    AddBlock("Oven", true, 2);
    const int result = Run([](CCurveDiagrDlg& sheet) {
        Type(sheet.GeneralPage(), "c1699", QStringLiteral("7"));
        Control<QRadioButton>(sheet.GeneralPage(), "frame1")->click();
        sheet.SetActivePage(Definitions);
        QWidget& definitions = sheet.DefinitionsPage();
        // Index 1 is Oven, the second block added, as the stored archive name shows at the end.
        Choose(Control<QComboBox>(definitions, "c1421"), 1);
        auto* tags = Control<QListWidget>(definitions, "c1121");
        ASSERT_EQ(tags->count(), 2);
        tags->setCurrentRow(0);
        Control<QPushButton>(definitions, "c1356")->click();
        // The tag is used now; the selections moved on, so the second tag goes to curve 1
        // and curve 2 is the current one.
        EXPECT_TRUE(tags->item(0)->text().startsWith(QLatin1Char('>')));
        Control<QPushButton>(definitions, "c1356")->click();
        // Acts on the current curve, which is curve 2 after two tags were assigned. That is why
        // the fonts checked below differ by one bit: 0x10 for curve 1 and 0x8010 for curve 2.
        Control<QCheckBox>(definitions, "c1703")->click();
        EXPECT_EQ(Control<QListWidget>(definitions, "c1705")->currentRow(), 2);
        sheet.SetActivePage(XAxis);
        Control<QCheckBox>(sheet.XAxisPage(), "c1197")->click();
        sheet.SetActivePage(YAxis);
        Type(sheet.YAxisPage(), "c1279", QStringLiteral("10"));
        Type(sheet.YAxisPage(), "c1250", QStringLiteral("90"));
        sheet.SetActivePage(Ruler);
        Control<QRadioButton>(sheet.RulerPage(), "c1902")->click();
        SheetFixture::PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_diagramOption, 7);
    EXPECT_EQ(record->m_headStyle, 1);
    EXPECT_EQ(record->m_archiveName, "Oven");
    // An assertion, because the following lines index into the states and must not run on a
    // shorter list.
    ASSERT_EQ(record->m_states.size(), 32u);
    EXPECT_EQ(record->m_states[0]->m_name, sheet_fixture::kValueTags[0]);
    EXPECT_EQ(record->m_states[1]->m_name, sheet_fixture::kValueTags[2]);
    EXPECT_EQ(record->m_states[1]->m_font, 0x10);
    EXPECT_EQ(record->m_states[2]->m_font, 0x8010);
    // Masked to bit 0, the one c1197 is expected to set, so the other bits of the byte do not
    // matter here.
    EXPECT_EQ(record->m_axisByte & 1, 1);
    EXPECT_EQ(record->m_optionWord2, 10);
    EXPECT_EQ(record->m_optionWord4, 90);
    EXPECT_EQ(record->m_curveMode, 0);
    EXPECT_EQ(record->m_curveTags2.size(), 32u);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

// Edits are spread over three pages, with two page changes between them, so this also proves that
// leaving a page does not write to the record.
TEST_F(CurveDiagramSheetTest, CancelChangesNothing)
{
    AddBlock("Oven", true, 2);
    const std::vector<uint8_t> before = Stored();
    const int result = Run([](CCurveDiagrDlg& sheet) {
        Type(sheet.GeneralPage(), "c1699", QStringLiteral("9"));
        sheet.SetActivePage(Definitions);
        Choose(Control<QComboBox>(sheet.DefinitionsPage(), "c1421"), 0);
        Control<QListWidget>(sheet.DefinitionsPage(), "c1121")->setCurrentRow(0);
        Control<QPushButton>(sheet.DefinitionsPage(), "c1356")->click();
        sheet.SetActivePage(XAxis);
        Control<QCheckBox>(sheet.XAxisPage(), "c1199")->click();
        SheetFixture::PressCancel(sheet);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Stored(), before);
}

// With both limits at 50 the Y page refuses to be left, and OK is refused in the same way. The
// valid 9 typed on the general page must not be stored either, since OK writes nothing while one
// page is in error.
TEST_F(CurveDiagramSheetTest, EqualConstantLimitsKeepTheSheetOnTheYPageAndWriteNothing)
{
    AddBlock("Oven", true, 2);
    record->m_archiveName = "Oven";
    const std::vector<uint8_t> before = Stored();
    bool stayed = false;
    Run([&stayed](CCurveDiagrDlg& sheet) {
        Type(sheet.GeneralPage(), "c1699", QStringLiteral("9"));
        sheet.SetActivePage(YAxis);
        Type(sheet.YAxisPage(), "c1279", QStringLiteral("50"));
        Type(sheet.YAxisPage(), "c1250", QStringLiteral("50"));
        sheet.SetActivePage(General);
        SheetFixture::PressOk(sheet);
        // Read while the sheet is still open. Visibility shows that OK did not close it, and the
        // index shows that the change to the general page was refused. The Cancel that follows is
        // needed to end Run.
        stayed = sheet.isVisible() && sheet.GetActiveIndex() == YAxis;
        SheetFixture::PressCancel(sheet);
    });
    EXPECT_TRUE(stayed);
    // Once when the page was to be left, once for OK.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, LoadResString(911)));
    EXPECT_EQ(Stored(), before);
}

// The stored limits 20 and 80 become 0 and 100 on OK. Mode 2 is stored while c1905 is shown as
// checked, so what the ruler page displays must not be written back for such a block.
TEST_F(CurveDiagramSheetTest, ATrendBlockForcesTheYRangeAndShowsItsRulerModeWithoutStoringIt)
{
    AddBlock("Trend", false, 1);
    record->m_archiveName = "Trend";
    record->m_optionWord2 = 20;
    record->m_optionWord4 = 80;
    record->m_curveMode = 2;
    record->m_optionWord1 = 30;
    record->m_states[0]->m_name = sheet_fixture::kValueTags[0];
    Run([](CCurveDiagrDlg& sheet) {
        // The field is locked for this block, and the stored 30 comes through OK unchanged.
        EXPECT_FALSE(Control<CNumberSpinField>(sheet.GeneralPage(), "c1864")->isEnabled());
        sheet.SetActivePage(YAxis);
        sheet.SetActivePage(Ruler);
        // The ruler of a trend diagram always shows.
        EXPECT_TRUE(Control<QRadioButton>(sheet.RulerPage(), "c1905")->isChecked());
        SheetFixture::PressOk(sheet);
    });
    // The range the compile demands of a trend diagram; the ruler mode, which the trend
    // diagram does not use, stays as stored.
    EXPECT_EQ(record->m_optionWord2, 0);
    EXPECT_EQ(record->m_optionWord4, 100);
    EXPECT_EQ(record->m_curveMode, 2);
    EXPECT_EQ(record->m_optionWord1, 30);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(CurveDiagramSheetTest, TheViewValueStepsBeyondTheTypedLimitUpToTheValueCount)
{
    CGraphBlock& block = AddBlock("Oven", true, 2);
    block.m_sampleCount = 105;
    record->m_archiveName = "Oven";
    record->m_optionWord1 = 100;
    Run([](CCurveDiagrDlg& sheet) {
        auto* view = Control<CNumberSpinField>(sheet.GeneralPage(), "c1864");
        EXPECT_TRUE(view->isEnabled());
        // Step(-1) raises the value. Ten steps from 100 would reach at least 110, so ending at 105
        // shows that the block's sample count stops them.
        for (int i = 0; i < 10; ++i)
            view->Step(-1);
        EXPECT_EQ(view->Edit()->text(), QStringLiteral("105"));
        SheetFixture::PressOk(sheet);
    });
    EXPECT_EQ(record->m_optionWord1, 105);
}

// Tag names belong to the chosen block, so moving from Trend to Oven empties them, while colour 9
// and font 0x4001 of the same curve survive. Both blocks are archives, so the change of block
// alone causes the clearing.
TEST_F(CurveDiagramSheetTest, AnotherBlockClearsTheCurveTagsButKeepsColoursAndOptions)
{
    AddBlock("Trend", true, 1);
    AddBlock("Oven", true, 2);
    record->m_archiveName = "Trend";
    record->m_states[3]->m_name = sheet_fixture::kValueTags[0];
    record->m_states[3]->m_foreColor = 9;
    record->m_states[3]->m_font = 0x4001;
    Run([](CCurveDiagrDlg& sheet) {
        sheet.SetActivePage(Definitions);
        Choose(Control<QComboBox>(sheet.DefinitionsPage(), "c1421"), 1);
        SheetFixture::PressOk(sheet);
    });
    EXPECT_EQ(record->m_archiveName, "Oven");
    EXPECT_TRUE(record->m_states[3]->m_name.empty());
    EXPECT_EQ(record->m_states[3]->m_foreColor, 9);
    EXPECT_EQ(record->m_states[3]->m_font, 0x4001);
}

TEST_F(CurveDiagramSheetTest, RulerTagsArePaddedPerCurveAndTheModeTwoTagComesFromItsCombo)
{
    AddBlock("Oven", true, 2);
    record->m_archiveName = "Oven";
    // One entry for 32 curves: OK has to extend the list to 32 while keeping this name at index 0,
    // although it is not a known tag.
    record->m_curveTags2 = {"GONE"};
    record->m_modeTag = sheet_fixture::kBitTags[0];
    // Shown as c1906 and stored back as 2, so the 0x10 bit is gone after OK.
    record->m_curveMode = 0x12;
    Run([](CCurveDiagrDlg& sheet) {
        sheet.SetActivePage(Ruler);
        QWidget& ruler = sheet.RulerPage();
        auto* lines = Control<QTreeWidget>(ruler, "c1705");
        ASSERT_EQ(lines->topLevelItemCount(), 32);
        // A ruler tag that is no tag shows empty but stays.
        EXPECT_TRUE(lines->topLevelItem(0)->text(2).isEmpty());
        EXPECT_TRUE(Control<QRadioButton>(ruler, "c1906")->isChecked());
        lines->setCurrentItem(lines->topLevelItem(5));
        auto* curveTag = Control<QComboBox>(ruler, "c1309");
        Choose(curveTag, 0);
        EXPECT_FALSE(lines->topLevelItem(5)->text(2).isEmpty());
        SheetFixture::PressOk(sheet);
    });
    ASSERT_EQ(record->m_curveTags2.size(), 32u);
    EXPECT_EQ(record->m_curveTags2[0], "GONE");
    EXPECT_EQ(record->m_curveTags2[5], sheet_fixture::kBitTags[0]);
    EXPECT_EQ(record->m_curveMode, 2);
    EXPECT_EQ(record->m_modeTag, sheet_fixture::kBitTags[0]);
}

TEST_F(CurveDiagramSheetTest, NarrowObjectsKeepBothFactorsAtOne)
{
    AddBlock("Oven", true, 2);
    record->m_archiveName = "Oven";
    // A divider of 0 must not survive: the page shows 1 and OK stores 1.
    record->m_timeDivider = 0;
    // The first and third coordinates are 10 and 12, just 2 apart, which makes the object narrow.
    object->m_rect = MaskRect{10, -10, 12, -60};
    Run([](CCurveDiagrDlg& sheet) {
        sheet.SetActivePage(XAxis);
        EXPECT_EQ(Control<CNumberSpinField>(sheet.XAxisPage(), "c1855")->Edit()->text(), QStringLiteral("1"));
        SheetFixture::PressOk(sheet);
    });
    EXPECT_EQ(record->m_timeDivider, 1);
    EXPECT_EQ(record->m_timeFactor, 1);
}

}  // namespace
