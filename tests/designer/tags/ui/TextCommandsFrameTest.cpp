/*
 * Follows texts in three scripts from the error text dialog through saving, closing and reopening,
 * and checks that they come back as the bytes of their own code pages. AddText does the typing
 * inside the modal dialog, which a zero timer reaches while OnCommand is still running. In
 * between, the language sheet is opened and closed, because that is when the text lists take up
 * changed language settings. The steps build on one another: the project has to be created before
 * the commands are enabled, and saved before it is closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/model/TextListOperations.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/LanguagePage.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextEditorsInstall.h"
#include "designer/tags/ui/TextRichEdit.h"

namespace {

class TextCommandsFrameTest : public frametest::StartedFrameTest {
protected:
    void SetUp() override
    {
        frametest::StartedFrameTest::SetUp();
        InstallTextEditors(*m_app);
    }
    void TearDown() override
    {
        UninstallTextEditors(*m_app);
        frametest::StartedFrameTest::TearDown();
    }
    bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }
};

// Adds a text in the catalogue's set of that Windows number through the dialog.
void AddText(CTextDefineDlg& dialog, const CFuncs& funcs, int windowsCharset, const QString& shown)
{
    // The combo is ordered like the catalogue, so the Windows number, 204 for instance, is first
    // turned into an index.
    const int index = funcs.FindCharsetIndex(windowsCharset);
    ASSERT_GE(index, 0) << windowsCharset;
    dialog.CharsetCombo()->setCurrentIndex(index);
    emit dialog.CharsetCombo()->activated(index);
    // Selecting everything makes the insertion replace the text of the call before instead of
    // extending it.
    dialog.Edit()->selectAll();
    dialog.Edit()->insertPlainText(shown);
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
}

TEST_F(TextCommandsFrameTest, TheTextAndLanguageCommandsEditTheProjectsTextsWhichAreSavedAndReloaded)
{
    for (int id : {FrameCommand::StandardTexts, FrameCommand::ErrorTexts, FrameCommand::ProjectLanguages})
        EXPECT_FALSE(Enabled(id)) << id;
    m_dialogs.newProject = PressProject();
    Frame()->OnCommand(FrameCommand::ProjectNew);
    ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    for (int id : {FrameCommand::StandardTexts, FrameCommand::HelpTexts, FrameCommand::ErrorTexts,
                   FrameCommand::ProjectLanguages})
        EXPECT_TRUE(Enabled(id)) << id;
    // Standard language settings: the text lists show no character-set column.
    EXPECT_EQ(m_app->m_nTextListDisplay, 0x00FF0001u);
    // Written straight into the options; the lists' display value follows once the language sheet
    // has closed.
    m_app->m_languages.m_options |= CLanguageData::kEnhancedSettings;

    QString title;
    // Queued before the command because OnCommand blocks in the dialog; without a dialog the title
    // stays empty and the check after it fails.
    QTimer::singleShot(0, [this, &title] {
        auto* dialog = qobject_cast<CTextDefineDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        AddText(*dialog, m_app->Funcs(), 0, QString::fromUtf16(u"Grüß Gott"));
        AddText(*dialog, m_app->Funcs(), 204, QString::fromUtf16(u"Пумпа"));
        AddText(*dialog, m_app->Funcs(), 161, QString::fromUtf16(u"Ανύγει"));
        dialog->accept();
    });
    Frame()->OnCommand(FrameCommand::ErrorTexts);
    EXPECT_EQ(title.toStdString(), LoadResString(123));
    EXPECT_TRUE(m_app->IsProjectModified());
    Frame()->OnCommand(FrameCommand::ProjectSave);
    EXPECT_FALSE(m_app->IsProjectModified()) << ::testing::PrintToString(m_sink.Texts());

    // The language sheet opens over the project's table and closes without a change.
    bool sheetShown = false;
    QTimer::singleShot(0, [&sheetShown] {
        auto* sheet = qobject_cast<CLangPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        sheetShown = sheet->LanguagePage()->CurrentCombo()->count() == 1;
        sheet->reject();
    });
    Frame()->OnCommand(FrameCommand::ProjectLanguages);
    EXPECT_TRUE(sheetShown);
    // After the sheet the lists follow the enhanced settings: the character set is column 2.
    EXPECT_EQ(m_app->m_nTextListDisplay, 0x00020001u);

    // Answers a question about saving, should closing ask one; the texts are already in the file.
    m_sink.Answer(platform::MessageResult::No);
    Frame()->OnCommand(FrameCommand::ProjectClose);
    ASSERT_FALSE(m_app->IsProjectOpen());
    // Reopening reads the texts from disk, so the checks below do not look at the data edited
    // above.
    ASSERT_EQ(m_app->OpenProject("Press.prj", (m_dir.Path() / "Press").string() + "/", false, false), 0)
        << ::testing::PrintToString(m_sink.Texts());
    const TextList& errors = m_app->GetProjectData().m_textLists[2];
    const CFuncs& funcs = m_app->Funcs();
    struct Expected {
        const char* bytes;
        int windowsCharset;
    };
    for (const Expected& e : {Expected{"Gr\xFC\xDF Gott", 0}, Expected{"\xCF\xF3\xEC\xEF\xE0", 204},
                              Expected{"\xC1\xED\xFD\xE3\xE5\xE9", 161}}) {
        const auto found = std::find_if(errors.begin(), errors.end(),
                                        [&e](const auto& text) { return text->m_text == e.bytes; });
        ASSERT_NE(found, errors.end()) << e.windowsCharset;
        // m_charset is a catalogue index; it is turned back into the Windows number to compare
        // with the one AddText was given.
        EXPECT_EQ(funcs.GetCharsetNumber((*found)->m_charset), e.windowsCharset);
        EXPECT_GE((*found)->m_number, 1);
    }
}

}  // namespace
