/*
 * Drives the command that changes the settings of several masks at once, from the selection in the
 * lists to the stored mask files. The fixture writes two mask files to a temporary folder, then
 * runs the command with a callback that shows both pages and lets the test click in them. Dialogs
 * opened by those clicks are answered from a timer that is set beforehand. The results are checked
 * on documents loaded from disk afterwards, not on the command's records.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "designer/app/AllMaskSettingsCommand.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ShowingMaskWindows.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/settings/MaskSetEnvironment.h"
#include "designer/settings/ui/MaskSetAllPage.h"
#include "designer/settings/ui/MaskSetDlg.h"
#include "designer/settings/ui/ScrSaverAllPage.h"
#include "designer/settings/ui/ScrSaverDlg.h"
#include "designer/settings/ui/SwitchCheckBox.h"
#include "platform/FileBytes.h"
#include "support/TempDir.h"

// The sheet of the settings for all masks over a project of two closed masks: the user
// edits the screen saver of both at once and the background of one, OK stores the changes
// into the mask files, and the files read again hold them; Cancel leaves the files alone.

namespace {

namespace QuestionAnswer = platform::QuestionAnswer;

class AllMaskSheetRoundTrip : public test::EditorFixture {
protected:
    void SetUp() override
    {
        context.SetFolders("", ProjectDir(), "press.prj");
        manager.InstallWindows(&windows);
        for (const char* name : {"a.msk", "b.msk"}) {
            project.AddMask(name);
            project.m_masks.back()->m_open = 0;
            CVantrelDoc contents;
            std::unique_ptr<CDrawObj> object =
                std::make_unique<CDrawRect>(MaskRect{10, -10, 50, -40}, ObjectKind::Rectangle);
            ASSERT_TRUE(contents.AddObject(object));
            // A known starting value: when only b.msk is edited later, a.msk must still read 3.
            contents.m_nBackColor = 3;
            std::string error;
            ASSERT_TRUE(contents.SaveMaskFile(PathOf(name), &error)) << error;
        }
    }
    std::string ProjectDir() const { return dir.Path().string() + "/"; }
    std::string PathOf(const std::string& name) const { return ProjectDir() + name; }
    std::unique_ptr<CVantrelDoc> Reread(const std::string& name)
    {
        // A fresh document is loaded each time, so the checks see what is in the file and not what
        // the manager or the command still holds.
        auto document = std::make_unique<CVantrelDoc>();
        EXPECT_EQ(document->LoadMaskFile(PathOf(name)), CVantrelDoc::LoadResult::Ok) << name;
        return document;
    }
    // Runs the command with both pages; the edits are the test's, OK or Cancel the answer.
    void RunSheet(const std::function<void(CScrSaverAllPage&, CMaskSetAllPage&)>& edit, bool ok)
    {
        AllMaskSettingsCommand command(manager, project, ProjectDir());
        const MaskSetEnvironment environment = MakeMaskSetEnvironment(project, manager, ProjectDir(), "/nonexistent/");
        // The callback takes the place of the user's session with the sheet. Both pages work on
        // the same records, which the command hands over by reference, and the returned value
        // tells the command whether the sheet was confirmed. The sheet is shown without a modal
        // loop of its own, so edit runs at once and the callback ends right after it.
        command.Run(
            "",
            [&](AllMaskSettingsCommand::Records& records, const std::string& preselected) {
                CMyPropSheet sheet(QStringLiteral("all masks"));
                auto* saver = new CScrSaverAllPage(environment);
                saver->SetMaskList(&records, preselected);
                auto* settings = new CMaskSetAllPage(environment);
                settings->SetMaskList(&records, preselected);
                sheet.AddPage(saver, QStringLiteral("saver"));
                sheet.AddPage(settings, QStringLiteral("settings"));
                sheet.show();
                edit(*saver, *settings);
                return ok;
            },
            nullptr);
    }
    // Answers the next modal dialog of that class when it shows.
    template <class Dialog>
    static void WhenShown(std::function<void(Dialog&)> answer)
    {
        // Set this up before the click that opens the dialog: the click does not return until the
        // dialog closes, and the dialog's own event loop is what fires the timer. The answer is
        // captured by copy because it runs after this function has returned.
        QTimer::singleShot(0, [answer] {
            // The cast gives null both when no modal dialog is up and when the one on top is of
            // another class.
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }
    static void SelectAll(QTreeWidget* list)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(true);
    }

    test::EnglishTexts texts;
    test::TempDir dir;
    CMaskDocumentManager manager;
    test::ShowingMaskWindows windows;
};

TEST_F(AllMaskSheetRoundTrip, ScreenSaverAndBackgroundChangesAreSavedIntoTheMaskFiles)
{
    // Yes to all for the closed masks.
    messages.Answer(QuestionAnswer::YesToAll);
    // The answer has to be prepared before this call, because the question comes up while the
    // command is running.
    RunSheet(
        [](CScrSaverAllPage& saver, CMaskSetAllPage& settings) {
            ASSERT_EQ(saver.List()->topLevelItemCount(), 2);
            SelectAll(saver.List());
            ASSERT_TRUE(saver.EditButton()->isEnabled());
            WhenShown<CScrSaverDlg>([](CScrSaverDlg& dialog) {
                dialog.FirstOnBox()->click();
                dialog.FirstTimeEdit()->selectAll();
                // The old time was selected just before, so the typed digits replace it instead of
                // being added to it.
                QTest::keyClicks(dialog.FirstTimeEdit(), "25");
                dialog.accept();
            });
            QTest::mouseClick(saver.EditButton(), Qt::LeftButton);
            // Both rows were selected, so the one edit in the dialog has to show in both of them.
            EXPECT_EQ(saver.List()->topLevelItem(0)->text(1), "25");
            EXPECT_EQ(saver.List()->topLevelItem(1)->text(1), "25");

            // Only the row of b.msk is selected on this page, so the background of a.msk has to
            // stay as SetUp stored it.
            settings.List()->topLevelItem(1)->setSelected(true);
            WhenShown<CMaskSetDlg>([](CMaskSetDlg& dialog) {
                dialog.NoColorBox()->click();
                dialog.accept();
            });
            QTest::mouseClick(settings.EditButton(), Qt::LeftButton);
            EXPECT_EQ(settings.List()->topLevelItem(1)->text(1), LoadResString(33130).c_str());
        },
        true);
    const auto a = Reread("a.msk");
    const auto b = Reread("b.msk");
    EXPECT_EQ(a->m_bSaver, 1);
    EXPECT_EQ(a->m_nSaverTime, 25);
    EXPECT_EQ(b->m_bSaver, 1);
    EXPECT_EQ(b->m_nSaverTime, 25);
    EXPECT_EQ(a->m_nBackColor, 3);
    EXPECT_EQ(b->m_nBackColor, CVantrelDoc::kNoBackground);
}

TEST_F(AllMaskSheetRoundTrip, CancelOnTheSheetLeavesEveryFileAsItWas)
{
    // Comparing the bytes also catches a rewritten file whose difference would not show in the
    // fields that the other test reads.
    const std::vector<uint8_t> before = platform::ReadFileBytes(PathOf("a.msk")).bytes;
    RunSheet(
        [](CScrSaverAllPage& saver, CMaskSetAllPage&) {
            SelectAll(saver.List());
            WhenShown<CScrSaverDlg>([](CScrSaverDlg& dialog) {
                dialog.FirstOnBox()->click();
                dialog.accept();
            });
            QTest::mouseClick(saver.EditButton(), Qt::LeftButton);
        },
        false);
    EXPECT_EQ(platform::ReadFileBytes(PathOf("a.msk")).bytes, before);
    EXPECT_EQ(Reread("b.msk")->m_bSaver, 0);
    // No answer was prepared in this test: a cancelled sheet must end the command without asking
    // about the closed masks.
    EXPECT_TRUE(messages.Questions().empty());
}

}  // namespace
