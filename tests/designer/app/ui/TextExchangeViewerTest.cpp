#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>
#include <QTimer>

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/base/TextResources.h"
#include "platform/Progress.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

class TextExchangeViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(354, "The file '%s' could not be opened.");
        m_texts.Set(21502, "The Rich Text file '%s' is damaged in line %d.");
        m_texts.Set(903, "Imported Rich Text file");
        SetResourceTable(&m_texts);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    test::TempDir m_folder;
    test::ScriptedMessageSink m_messages;
};

TEST_F(TextExchangeViewer, UnreadableAndDamagedFilesAreReported)
{
    const std::string missing = (m_folder.Path() / "missing.rtf").string();
    ViewImportedRichText(nullptr, missing);
    const std::string damaged = m_folder.Write("damaged.rtf", "{\\rtf1 {unclosed").string();
    ViewImportedRichText(nullptr, damaged);
    ASSERT_EQ(m_messages.Texts().size(), 2u);
    EXPECT_EQ(m_messages.Texts()[0], "The file '" + missing + "' could not be opened.");
    EXPECT_EQ(m_messages.Texts()[1].rfind("The Rich Text file '" + damaged + "' is damaged in line ", 0), 0u);
}

TEST_F(TextExchangeViewer, AReadableFileOpensInTheListViewer)
{
    const std::string path = std::string(VANTREL_TEST_DATA_DIR) + "/rtf/libreoffice-texts.rtf";
    QString shown;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<CListViewerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        shown = viewer->RichText()->toPlainText();
        caption = viewer->windowTitle();
        viewer->accept();
    });
    ViewImportedRichText(nullptr, path);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("M\xC3\xBCnchen")));
    EXPECT_EQ(caption, QStringLiteral("Imported Rich Text file"));
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(TextExchangeViewer, TheProgressIsTheWorkProgressWindow)
{
    QWidget owner;
    owner.show();
    {
        const auto progress = MakeTextExchangeProgress(&owner, QStringLiteral("Import"));
        ASSERT_NE(progress, nullptr);
        EXPECT_NE(dynamic_cast<QWidget*>(progress.get()), nullptr);
        EXPECT_FALSE(owner.isEnabled());
        progress->SetRange(0, 10);
        progress->Step();
        EXPECT_FALSE(progress->CheckCancel());
    }
    EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
