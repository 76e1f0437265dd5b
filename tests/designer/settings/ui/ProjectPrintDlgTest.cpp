/*
 * Opens the documentation dialog through the frame's command and works its boxes and lists from a
 * timer callback, since the command returns after the dialog has closed. One test checks that
 * looking around leaves the project file alone, one follows the enabling rules of the print button
 * and the two lists, and the last prints and reads the text back from the PDF. The report dialogs
 * are replaced by m_pdf, which counts their use and keeps the files.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "ExamplePressMasks.h"
#include "designer/app/FrameCommands.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/settings/ui/ProjectPrintDlg.h"
#include "support/TempDir.h"

// The project documentation on the example project, driven as the user drives it: the
// print button follows the boxes and lists, an untouched dialog changes nothing, and the
// whole documentation prints to one PDF in the order of its parts.

namespace {

namespace fs = std::filesystem;

// Indexes for CProjectPrintDlg::Box. The two mask boxes govern the mask list and the three text
// boxes the language list; box 0 stands for a part that needs no list.
constexpr size_t kMaskInfo = 4;
constexpr size_t kMaskGraphics = 5;
constexpr size_t kStandardTexts = 7;
constexpr size_t kErrorTexts = 8;
constexpr size_t kHelpTexts = 9;

// Adds the run of the dialog and the catching of PDF output to the example project with its masks.
class ProjectPrintDlgTest : public ExamplePressMasks {
protected:
    // Runs the command and hands the dialog to the action, which must close it.
    void RunDialog(std::function<void(CProjectPrintDlg&)> action)
    {
        // Stays false when the modal window is not the print dialog, because an ASSERT in the
        // callback ends just the callback.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CProjectPrintDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            action(*dialog);
            // Ends the dialog if the action left it open, for example after printing, so that the
            // command can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_TRUE(Frame()->Action(FrameCommand::ProjectDocumentation)->isEnabled());
        Frame()->OnCommand(FrameCommand::ProjectDocumentation);
        EXPECT_TRUE(ran);
    }
    fs::path Folder() const { return m_dir.Path() / "Press"; }

    test::PdfReportDialogs m_pdf{m_dir.Path()};
};

TEST_F(ProjectPrintDlgTest, OpenedAndClosedWithoutPrintingItChangesNothing)
{
    // Saved once first, so that both texts compared were written by the same save and differ just
    // by what the dialog did.
    ASSERT_TRUE(m_app->OnProjectSave());
    const std::string before = test::ReadFile(Folder() / "Press.prj");
    RunDialog([](CProjectPrintDlg& dialog) {
        for (size_t index = 0; index < CProjectPrintDlg::kBoxCount; ++index)
            EXPECT_FALSE(dialog.Box(index)->isChecked()) << index;
        EXPECT_GT(dialog.MaskList()->count(), 0);
        EXPECT_GT(dialog.LanguageList()->count(), 0);
        // Clicked twice, the box is off again, so the dialog is left as it was opened after having
        // been used.
        dialog.Box(0)->click();
        dialog.Box(0)->click();
    });
    EXPECT_EQ(m_pdf.printDialogs, 0);
    EXPECT_EQ(m_pdf.pageSetups, 0);
    EXPECT_FALSE(m_app->IsProjectModified());
    ASSERT_TRUE(m_app->OnProjectSave());
    EXPECT_EQ(test::ReadFile(Folder() / "Press.prj"), before);
}

TEST_F(ProjectPrintDlgTest, PrintNeedsAPartAndListsFollowTheirBoxes)
{
    RunDialog([](CProjectPrintDlg& dialog) {
        EXPECT_FALSE(dialog.PrintButton()->isEnabled());
        EXPECT_FALSE(dialog.MaskList()->isEnabled());
        EXPECT_FALSE(dialog.LanguageList()->isEnabled());
        // Masks chosen alone print nothing.
        dialog.MaskList()->item(0)->setSelected(true);
        EXPECT_FALSE(dialog.PrintButton()->isEnabled());
        dialog.Box(kMaskGraphics)->click();
        EXPECT_TRUE(dialog.MaskList()->isEnabled());
        EXPECT_TRUE(dialog.PrintButton()->isEnabled());
        // Clearing both mask boxes clears the mask selection.
        dialog.Box(kMaskInfo)->click();
        // The information box is still on here, so the selection has to stay; it goes with the
        // second mask box two steps later.
        dialog.Box(kMaskGraphics)->click();
        EXPECT_TRUE(dialog.MaskList()->item(0)->isSelected());
        dialog.Box(kMaskInfo)->click();
        EXPECT_TRUE(dialog.MaskList()->selectedItems().isEmpty());
        EXPECT_FALSE(dialog.PrintButton()->isEnabled());
        // The same for the languages and the three text boxes.
        dialog.Box(kStandardTexts)->click();
        dialog.Box(kHelpTexts)->click();
        dialog.LanguageList()->item(0)->setSelected(true);
        EXPECT_TRUE(dialog.PrintButton()->isEnabled());
        dialog.Box(kStandardTexts)->click();
        // The help text box still needs the languages, so switching off the standard texts alone
        // must keep the selection.
        EXPECT_TRUE(dialog.LanguageList()->item(0)->isSelected());
        dialog.Box(kHelpTexts)->click();
        EXPECT_TRUE(dialog.LanguageList()->selectedItems().isEmpty());
        EXPECT_FALSE(dialog.LanguageList()->isEnabled());
        // A part that stands alone enables printing.
        dialog.Box(0)->click();
        // Box 0 needs no choice from a list, so printing is possible although both selections are
        // empty.
        EXPECT_TRUE(dialog.PrintButton()->isEnabled());
    });
    EXPECT_EQ(m_pdf.printDialogs, 0);
}

TEST_F(ProjectPrintDlgTest, TheWholeDocumentationPrintsToOnePdfInTheOrderOfItsParts)
{
    std::string firstMask;
    RunDialog([&firstMask](CProjectPrintDlg& dialog) {
        // Ticks all boxes but the mask graphics. The mask information and the text parts also need
        // a mask and a language, which are selected next.
        for (size_t index = 0; index < CProjectPrintDlg::kBoxCount; ++index)
            if (index != kMaskGraphics)
                dialog.Box(index)->click();
        dialog.MaskList()->item(0)->setSelected(true);
        // Read while the dialog is open, because its list is gone after the run and the name is
        // looked for in the PDF.
        firstMask = dialog.MaskList()->item(0)->text().toStdString();
        dialog.LanguageList()->item(0)->setSelected(true);
        ASSERT_TRUE(dialog.PrintButton()->isEnabled());
        dialog.PrintButton()->click();
        EXPECT_EQ(dialog.LastResult(), Documentation::Result::Printed);
    });
    ASSERT_EQ(m_pdf.printDialogs, 1);
    const std::string text = test::PdfText(m_pdf.LastFile());
    size_t at = 0;
    for (const std::string& heading :
         {std::string("Panel Settings"), std::string("Tag list"), std::string("Data-block list"),
          std::string("Password System"), std::string("Mask information"), firstMask, std::string("Palette"),
          std::string("Standard texts of the project"), std::string("Error texts of the project"),
          std::string("Help texts of the project")}) {
        // Each search starts at the heading found before, so one that is printed too early is not
        // found. A miss leaves the start where it was: without "Palette", the text headings would
        // still be searched from the mask's name on.
        const size_t found = text.find(heading, at);
        EXPECT_NE(found, std::string::npos) << heading << " missing or out of order";
        if (found != std::string::npos)
            at = found;
    }
    // Printing only reads the project; the mask opened for its information is closed again.
    EXPECT_FALSE(m_app->IsProjectModified());
}

}  // namespace
