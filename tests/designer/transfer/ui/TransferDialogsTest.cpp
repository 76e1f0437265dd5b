/*
 * Checks the two list dialogs of the transfer, the details of a run and the contents of an
 * archive, without a project or a main window. The splitting of a text into rows is tested on its
 * own with a table of cases. Some tests call OnInitDialog themselves to fill a dialog without
 * running it; others run exec() and press a button from a queued timer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "designer/app/ui/BackColorListBox.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/transfer/ui/TransferDetailsDlg.h"
#include "designer/transfer/ui/ZipContentsDlg.h"
#include "support/TempDir.h"

namespace {

class TransferDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected strings come from LoadResString, so a test without loaded texts would prove
        // nothing.
        ASSERT_TRUE(m_texts.Loaded());
    }

    static std::vector<std::string> Rows(const QListWidget& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.count(); ++i)
            rows.push_back(list.item(i)->text().toStdString());
        return rows;
    }

    test::EnglishTexts m_texts;
};

struct RowsCase {
    const char* label;
    const char* text;
    std::vector<std::string> rows;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.label;
}

class TransferDetailsRowsTest : public ::testing::TestWithParam<RowsCase> {};

// A line feed separates rows and is not an end mark, so "one\n" gives "one" and an empty row.
// Carriage returns are dropped: "one\r\ntwo\r" gives "one" and "two". An empty text still gives
// one empty row, and tabs stay in the row.
TEST_P(TransferDetailsRowsTest, EveryLineFeedStartsARow)
{
    EXPECT_EQ(TransferDetailsRows(GetParam().text), GetParam().rows);
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Texts, TransferDetailsRowsTest,
                         ::testing::Values(RowsCase{"OneLine", "one", {"one"}},
                                           RowsCase{"TwoLines", "one\ntwo", {"one", "two"}},
                                           RowsCase{"EndingInALineFeed", "one\n", {"one", ""}},
                                           RowsCase{"CarriageReturns", "one\r\ntwo\r", {"one", "two"}},
                                           RowsCase{"Empty", "", {""}},
                                           RowsCase{"Tabs", "\tNVK version:\t3.12", {"\tNVK version:\t3.12"}}),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.label); });

// An empty text is replaced by the dialog itself; TransferDetailsRows alone would give one empty
// row.
TEST_F(TransferDialogsTest, ADetailsDialogWithoutTextShowsQuestionMarks)
{
    CTransferDetailsDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(Rows(*dialog.List()), std::vector<std::string>{"???"});
    EXPECT_EQ(dialog.List()->objectName(), "1495");
    EXPECT_EQ(dialog.objectName(), "306");
    EXPECT_EQ(dialog.List()->m_nColorMode, 0);
}

TEST_F(TransferDialogsTest, TheDetailsDialogShowsTheLinesOfALibraryText)
{
    CTransferDetailsDlg dialog;
    dialog.m_strText = LoadResString(850);
    dialog.OnInitDialog();
    EXPECT_EQ(Rows(*dialog.List()), TransferDetailsRows(LoadResString(850)));
    // The fixed count keeps the comparison above from passing when both sides are split wrongly in
    // the same way.
    EXPECT_EQ(dialog.List()->count(), 2);
}

TEST_F(TransferDialogsTest, TheDetailsDialogEndsWithTheButtonPressed)
{
    for (const bool ok : {true, false}) {
        CTransferDetailsDlg dialog;
        dialog.m_strText = "first\nsecond";
        // Queued before exec(), which blocks; the click then runs from the dialog's own event
        // loop.
        QTimer::singleShot(0, &dialog, [&dialog, ok] {
            dialog.Buttons()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(dialog.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
        // The rows are there although the test never called OnInitDialog, so running the dialog
        // has to fill them.
        EXPECT_EQ(dialog.List()->count(), 2);
    }
}

TEST_F(TransferDialogsTest, LongRowsScrollSidewaysInsteadOfWrapping)
{
    CTransferDetailsDlg dialog;
    // So short a text fits into 300 pixels, so the sideways range must come from a width the list
    // sets, not from this row.
    dialog.m_strText = "short";
    dialog.OnInitDialog();
    dialog.resize(300, 200);
    dialog.show();
    // The scroll bar's range is settled once the show and resize events have been handled.
    QCoreApplication::processEvents();
    EXPECT_GT(dialog.List()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(TransferDialogsTest, TheContentsDialogMarksTheFilesAlreadyInTheFolder)
{
    test::TempDir dir;
    // Written with other capitals than the listing's "image/Logo.bmp": the match has to ignore
    // case in the folder as well as in the file name.
    dir.Write("target/IMAGE/logo.BMP", "old");
    CZipContentsDlg dialog;
    dialog.m_listing = {"Press.prj\t100\t05-01-23\t14:07", "image/Logo.bmp\t20\t05-01-23\t14:07",
                        "m1.msk\t30\t05-01-23\t14:07"};
    dialog.m_strTargetFolder = (dir.Path() / "target").string() + "/";
    int beeps = 0;
    // Replaces the audible beep with a counter.
    dialog.m_warningBeep = [&beeps] { ++beeps; };
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(Rows(*dialog.List()), dialog.m_listing);
    EXPECT_FALSE(dialog.List()->item(0)->isSelected());
    // The selection is the mark for a file that is already there; the current row stays at 0 all
    // the same.
    EXPECT_TRUE(dialog.List()->item(1)->isSelected());
    EXPECT_FALSE(dialog.List()->item(2)->isSelected());
    EXPECT_EQ(dialog.Note()->text(), QString::fromStdString(LoadResString(523)));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    EXPECT_EQ(dialog.List()->m_nColorMode, 1);
}

TEST_F(TransferDialogsTest, ClicksDoNotChangeTheContentsMarks)
{
    test::TempDir dir;
    CZipContentsDlg dialog;
    dialog.m_listing = {"Press.prj\t100\t05-01-23\t14:07", "m1.msk\t30\t05-01-23\t14:07"};
    dialog.m_strTargetFolder = dir.Path().string() + "/";
    // Shown and laid out first, because visualItemRect() gives a usable place to click only for a
    // list that has its geometry.
    dialog.show();
    dialog.OnInitDialog();
    QCoreApplication::processEvents();
    const QRect row = dialog.List()->visualItemRect(dialog.List()->item(1));
    // Sent to the viewport, as the item's rectangle is in the viewport's coordinates.
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(dialog.List()->item(1)->isSelected());
    EXPECT_TRUE(dialog.Note()->text().isEmpty());
}

TEST_F(TransferDialogsTest, AnEmptyFolderGivesNoNoteAndNoBeep)
{
    test::TempDir dir;
    CZipContentsDlg dialog;
    dialog.m_listing = {"Press.prj\t100\t05-01-23\t14:07"};
    dialog.m_strTargetFolder = dir.Path().string() + "/";
    int beeps = 0;
    dialog.m_warningBeep = [&beeps] { ++beeps; };
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Buttons()->button(QDialogButtonBox::Cancel)->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(dialog.Note()->text().isEmpty());
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(dialog.List()->item(0)->isSelected());
}

}  // namespace
