/*
 * Drives the settings dialogs and the mask information page through their widgets and checks the
 * records, the list or the printed text afterwards. Each fixture sets up its masks and their
 * surroundings in its constructor. A dialog gets pointers to the fixture's records, so the tests
 * read the outcome of accept or reject straight from them, and a refused size also shows up in the
 * fixture's messages. The information page and the printed table read the fixture's document
 * instead; the table goes to a PDF file whose text is searched.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "designer/app/ui/BackColorComboBox.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/settings/MaskSettingsRecords.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/VfBtn.h"
#include "designer/settings/MaskSetRules.h"
#include "designer/settings/ui/MaskInfoPage.h"
#include "designer/settings/ui/MaskSetDlg.h"
#include "designer/settings/ui/ScrSaverDlg.h"
#include "designer/settings/ui/SwitchCheckBox.h"
#include "support/TempDir.h"

// The dialogs of the settings for all masks and the mask information page, driven as the
// user drives them: undecided values of several masks, refused sizes, the columns of the
// object list, and the printed object table.

namespace {

using platform::MarginRect;
using platform::PaperSize;

using settingstest::Record;

// Two screen masks that differ in both values: a is on with a time of 30, b is off with 60. Both
// are marked as selected; the test of the upper limit takes the mark from b to work with a alone.
class ScreenSaverDialog : public ::testing::Test {
protected:
    ScreenSaverDialog()
    {
        a = Record("a.msk", 0);
        b = Record("b.msk", 0);
        a.m_saverOn = 1;
        a.m_saverTime = 30;
        b.m_saverTime = 60;
        a.m_saverSelected = b.m_saverSelected = 1;
        environment.screenMaskNames = {"a.msk", "b.msk"};
    }
    // The dialog gets the addresses of the fixture's members. The order counts: where the times
    // differ, the field shows that of the first record, 30.
    std::vector<CMaskSettingsEntry*> All() { return {&a, &b}; }

    test::EnglishTexts texts;
    CMaskSettingsEntry a, b;
    MaskSetEnvironment environment;
};

TEST_F(ScreenSaverDialog, DifferingTimesShowTheFirstUndecidedAndOkKeepsEach)
{
    CScrSaverDlg dialog(All(), environment);
    EXPECT_EQ(dialog.FirstTimeEdit()->text(), "30");
    EXPECT_TRUE(dialog.FirstTimeEdit()->property("undecided").toBool());
    EXPECT_EQ(dialog.FirstTimeEdit()->GetColorMode(), 2);
    // One mask is on and the other off, which gives the box its third state, 2. The plain states
    // are 0 for off and 1 for on.
    EXPECT_EQ(dialog.FirstOnBox()->State(), 2);
    // Undecided counts as on: the time can be typed.
    EXPECT_TRUE(dialog.FirstTimeEdit()->isEnabled());
    dialog.accept();
    EXPECT_EQ(a.m_saverTime, 30);
    EXPECT_EQ(b.m_saverTime, 60);
    EXPECT_EQ(a.m_saverOn, 1);
    EXPECT_EQ(b.m_saverOn, 0);
    // OK without an edit must not mark a mask as changed, even though the dialog showed 30 for
    // both.
    EXPECT_EQ(a.m_changed + b.m_changed, 0);
}

TEST_F(ScreenSaverDialog, ATypedTimeGoesToBothMasks)
{
    CScrSaverDlg dialog(All(), environment);
    // Selecting the text makes the typed digits replace the shown 30 instead of joining it.
    dialog.FirstTimeEdit()->selectAll();
    QTest::keyClicks(dialog.FirstTimeEdit(), "45");
    // The first typed value settles the field, so OK now writes 45 to both masks instead of
    // leaving each its own time.
    EXPECT_FALSE(dialog.FirstTimeEdit()->property("undecided").toBool());
    dialog.accept();
    EXPECT_EQ(a.m_saverTime, 45);
    EXPECT_EQ(b.m_saverTime, 45);
    EXPECT_EQ(a.m_changed, 1);
    EXPECT_EQ(b.m_changed, 1);
}

TEST_F(ScreenSaverDialog, AClickOnAnUndecidedBoxTurnsItOffAndOkWritesThatToBoth)
{
    CScrSaverDlg dialog(All(), environment);
    // The states run from 2 to 0 with the first click and from 0 to 1 with the second. While the
    // box is off, the time field is disabled.
    QTest::mouseClick(dialog.FirstOnBox(), Qt::LeftButton);
    EXPECT_EQ(dialog.FirstOnBox()->State(), 0);
    EXPECT_FALSE(dialog.FirstTimeEdit()->isEnabled());
    QTest::mouseClick(dialog.FirstOnBox(), Qt::LeftButton);
    EXPECT_EQ(dialog.FirstOnBox()->State(), 1);
    dialog.accept();
    EXPECT_EQ(a.m_saverOn, 1);
    EXPECT_EQ(b.m_saverOn, 1);
    // Each field is undecided on its own: the box was settled by the clicks, but the time was not
    // touched, so b keeps its 60.
    EXPECT_EQ(b.m_saverTime, 60);
}

TEST_F(ScreenSaverDialog, ATimeAboveAThousandIsRefusedAsItIsTyped)
{
    a.m_saverSelected = 1;
    b.m_saverSelected = 0;
    CScrSaverDlg dialog(All(), environment);
    dialog.FirstTimeEdit()->selectAll();
    QTest::keyClicks(dialog.FirstTimeEdit(), "1000");
    EXPECT_EQ(dialog.FirstTimeEdit()->text(), "1000");
    // The fifth key would make 10005, which is above the limit, so it is dropped and the text
    // stays. 1000 itself is still allowed, as the stored value shows.
    QTest::keyClicks(dialog.FirstTimeEdit(), "5");
    EXPECT_EQ(dialog.FirstTimeEdit()->text(), "1000");
    dialog.accept();
    EXPECT_EQ(a.m_saverTime, 1000);
}

TEST_F(ScreenSaverDialog, CancelChangesNothing)
{
    CScrSaverDlg dialog(All(), environment);
    dialog.FirstTimeEdit()->selectAll();
    QTest::keyClicks(dialog.FirstTimeEdit(), "45");
    // The field reads 45 at this point, so the old times below show that the typed value did not
    // stay in the records.
    dialog.reject();
    EXPECT_EQ(a.m_saverTime, 30);
    EXPECT_EQ(b.m_saverTime, 60);
    EXPECT_EQ(a.m_changed + b.m_changed, 0);
}

// A print mask of the editor's document, its settings dialog over a printer definition
// with one format of 150 dpi and 960 dots.
class MaskSettingsDialog : public test::EditorFixture {
protected:
    MaskSettingsDialog()
    {
        // The document needs at least one object for the test of a screen mask with objects.
        Add(ObjectKind::Rectangle, 10, -10);
        doc.m_nWidth = 640;
        doc.m_nHeight = 480;
        record = Record("report.msk", 2);
        // The record's size, 800 by 1000, differs from the 640 by 480 of the document and the
        // panel, so a test can tell which of them a field was filled from. m_sizeAttribute holds
        // the print factor.
        record.m_width = 800;
        record.m_height = 1000;
        record.m_sizeAttribute = 1;
        record.m_attribute4 = 0;
        record.m_settingsSelected = 1;
        // The width limit of 960 dots lies between the record's 800, which is accepted, and the
        // 1000 that a later test types.
        environment.printFormats = {"150 960"};
        environment.resolutions = {"320 x 240", "640 x 480"};
        environment.panelWidth = 640;
        environment.panelHeight = 480;
        // The document belongs to the fixture: fetching hands out its address whatever the name,
        // and releasing has nothing to free.
        environment.fetchDocument = [this](const std::string&) { return &doc; };
        environment.releaseDocument = [](CVantrelDoc*) {};
    }
    // Replaces the whole text by key presses. Unlike setText, these make the line edit send
    // textEdited and pass its validator, as typing does.
    void Type(QLineEdit* edit, const char* text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    test::EnglishTexts texts;
    CMaskSettingsEntry record;
    MaskSetEnvironment environment;
};

TEST_F(MaskSettingsDialog, APrintFactorOfZeroIsRefusedAndTheMaskStaysAsItWas)
{
    CMaskSetDlg dialog({&record}, environment);
    // 1000 dots at 150 dpi are 6.66 inches. The field cuts this to one decimal, 6.6, and does not
    // round it up to 6.7.
    EXPECT_EQ(dialog.PrintedHeight()->text(), "6.6");
    Type(dialog.FactorEdit(), "0");
    EXPECT_EQ(dialog.PrintedHeight()->text(), "???");
    dialog.accept();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages().front().text, LoadResString(537));
    // The refused accept leaves the dialog without a result, so the same dialog can be corrected
    // and accepted below.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.m_sizeAttribute, 1);
    EXPECT_EQ(record.m_changed, 0);

    Type(dialog.FactorEdit(), "2");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.m_sizeAttribute, 2);
    EXPECT_EQ(record.m_changed, 1);
}

TEST_F(MaskSettingsDialog, APrintMaskWiderThanItsFormatIsRefused)
{
    CMaskSetDlg dialog({&record}, environment);
    // 1000 dots exceed the 960 of the only format, so OK reports it and the record keeps its 800.
    Type(dialog.WidthEdit(), "1000");
    dialog.accept();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(record.m_width, 800);
    EXPECT_EQ(record.m_changed, 0);
}

TEST_F(MaskSettingsDialog, AScreenMaskWithObjectsIsNotEnlargedPastThePanel)
{
    // The kind and size are changed before the dialog is built, so it opens on a screen mask that
    // fills the panel exactly and any larger size goes past it.
    record.m_maskFlags = 0;
    record.m_width = 640;
    record.m_height = 480;
    CMaskSetDlg dialog({&record}, environment);
    EXPECT_FALSE(dialog.WidthEdit()->isEnabled());
    // The resolution list offers no larger size; a size typed by the program is still checked.
    dialog.WidthEdit()->setText("800");
    // setText does not send textEdited, and a disabled field takes no keys, so the signal is sent
    // by hand to bring the 800 to the dialog's attention.
    emit dialog.WidthEdit()->textEdited("800");
    dialog.accept();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(record.m_width, 640);
    EXPECT_EQ(record.m_changed, 0);
}

TEST_F(MaskSettingsDialog, SwitchingToAScreenMaskFitsTheSizeToThePanel)
{
    CMaskSetDlg dialog({&record}, environment);
    EXPECT_TRUE(dialog.WidthEdit()->isEnabled());
    // Button 0 chooses the screen mask. The 800 by 1000 of the print mask gives way to the panel's
    // 640 by 480, and the width can no longer be typed.
    QTest::mouseClick(dialog.KindButton(0), Qt::LeftButton);
    EXPECT_FALSE(dialog.WidthEdit()->isEnabled());
    EXPECT_EQ(dialog.WidthEdit()->text(), "640");
    EXPECT_EQ(dialog.HeightEdit()->text(), "480");
    EXPECT_EQ(dialog.FactorEdit()->text(), "1");
    // The fitted size does not go past the panel, so OK accepts it although the mask has an
    // object; only now does the test expect the new kind and size in the record.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.m_maskFlags, 0);
    EXPECT_EQ(record.m_width, 640);
    EXPECT_EQ(record.m_height, 480);
}

// The document has one object with a tag and one without, so a tag column shows both a value and
// the dash for none. The rectangle has no fill colour, which the printed table has to put into
// words. The rectangle is added first, and the order of adding is the drawing order that the list
// follows.
class MaskInfoPageTest : public test::EditorFixture {
protected:
    MaskInfoPageTest()
    {
        CDrawObj* rectangle = Add(ObjectKind::Rectangle, 10, -10);
        rectangle->m_fill.color = CDrawObj::kNoColor;
        CDrawObj* button = Add(ObjectKind::Button, 200, -40);
        // The tag is kept in the properties of the button kind, hence the cast; it relies on the
        // object just added being a button.
        dynamic_cast<CVfBtn*>(button->Properties())->m_tag = "Pump";
        sources.project = &project;
    }
    test::EnglishTexts texts;
    MaskInfoSources sources;
};

TEST_F(MaskInfoPageTest, NoTickedBoxShowsNothingAndEachBoxAddsItsColumn)
{
    CMaskInfoPage page(doc, sources, nullptr);
    page.show();
    EXPECT_EQ(page.List()->columnCount(), 0);
    EXPECT_EQ(page.List()->topLevelItemCount(), 0);
    // The rows come with the first column: the document has two objects throughout, but the list
    // stays empty until a box is ticked.
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Tag), Qt::LeftButton);
    ASSERT_EQ(page.List()->columnCount(), 1);
    ASSERT_EQ(page.List()->topLevelItemCount(), 2);
    // Drawing order: the object drawn last is listed last.
    EXPECT_EQ(page.List()->topLevelItem(0)->text(0), "-");
    EXPECT_EQ(page.List()->topLevelItem(1)->text(0), "Pump");
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Position), Qt::LeftButton);
    ASSERT_EQ(page.List()->columnCount(), 2);
    // The button was added at a height of -40; the list shows it without the sign.
    EXPECT_EQ(page.List()->topLevelItem(1)->text(1), "200 / 40");
}

TEST_F(MaskInfoPageTest, AColumnSwitchedOffAndOnKeepsItsWidth)
{
    CMaskInfoPage page(doc, sources, nullptr);
    page.show();
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Type), Qt::LeftButton);
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Label), Qt::LeftButton);
    // 137 differs from the starting width of 80 that the next test expects, so finding it again
    // shows that the width was remembered while the column was gone.
    page.List()->header()->resizeSection(1, 137);
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Label), Qt::LeftButton);
    EXPECT_EQ(page.List()->columnCount(), 1);
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Label), Qt::LeftButton);
    ASSERT_EQ(page.List()->columnCount(), 2);
    EXPECT_EQ(page.List()->header()->sectionSize(1), 137);
    // The column that comes back must have its cells filled again, not only its width restored.
    EXPECT_EQ(page.List()->topLevelItem(0)->text(1), "65535");
}

TEST_F(MaskInfoPageTest, EachColumnStartsAtItsOwnWidthWhateverColumnWasLast)
{
    CMaskInfoPage page(doc, sources, nullptr);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Type), Qt::LeftButton);
    QTest::mouseClick(page.ColumnBox(MaskInfoColumn::Tag), Qt::LeftButton);
    ASSERT_EQ(page.List()->columnCount(), 2);
    // Type was the only column, and so the last one, until Tag was added. A tree view stretches
    // its last section by default, and such a stretched width must not stay with Type or pass to
    // Tag.
    EXPECT_EQ(page.List()->header()->sectionSize(0), 80);
    EXPECT_EQ(page.List()->header()->sectionSize(1), 80);
}

TEST_F(MaskInfoPageTest, TheObjectTablePrintsAsOneJobWithTitleHeadingsAndCells)
{
    test::TempDir folder;
    test::PdfReportDialogs dialogs(folder.Path());
    MarginRect margins{1500, 1500, 1500, 1500};
    PaperSize paper{29700, 21000};
    platform::ReportPrinter printer(margins, paper);
    // With the saver on, its time appears in the printed text, here as 12 min.
    doc.m_bSaver = 1;
    doc.m_nSaverTime = 12;
    ASSERT_TRUE(PrintMaskObjectTable(printer, doc, sources));
    // A single file means that title, headings and cells went out as one print job.
    ASSERT_EQ(dialogs.Files().size(), 1u);
    const std::string text = test::PdfText(dialogs.LastFile());
    // The extracted text is added to each check, so a failure shows what was printed.
    EXPECT_NE(text.find("Mask number:"), std::string::npos) << text;
    EXPECT_NE(text.find("12 min"), std::string::npos) << text;
    // The kind headings, the rectangle's position and its missing brush, the button's tag.
    EXPECT_NE(text.find("Rectangle"), std::string::npos) << text;
    EXPECT_NE(text.find("Button"), std::string::npos) << text;
    // The table pads positions to three digits, 010/010 and 200/040, where the list on the page
    // shows the button as 200 / 40.
    EXPECT_NE(text.find("010/010"), std::string::npos) << text;
    EXPECT_NE(text.find("200/040"), std::string::npos) << text;
    EXPECT_NE(text.find("transparent"), std::string::npos) << text;
    EXPECT_NE(text.find("Pump"), std::string::npos) << text;
    // No kind without objects prints a heading.
    EXPECT_EQ(text.find("Ellipse"), std::string::npos) << text;
}

TEST_F(MaskInfoPageTest, ACancelledPrintDialogPrintsNothing)
{
    test::TempDir folder;
    test::PdfReportDialogs dialogs(folder.Path());
    // The user's refusal has to come back as false from the print function, with no file left
    // behind.
    dialogs.acceptPrint = false;
    MarginRect margins{1500, 1500, 1500, 1500};
    PaperSize paper{29700, 21000};
    platform::ReportPrinter printer(margins, paper);
    EXPECT_FALSE(PrintMaskObjectTable(printer, doc, sources));
    EXPECT_FALSE(std::filesystem::exists(dialogs.LastFile()));
}

}  // namespace
