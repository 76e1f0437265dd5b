/*
 * Checks the names returned by the mask file prompt without a user: a hook notes the title and
 * filters of each dialog, then queues an answer that accepts a file or cancels.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

#include <filesystem>

#include "designer/base/TextResources.h"
#include "designer/editor/ui/QtMaskFilePrompt.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class QtMaskFilePromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
    }
    // The table is registered by pointer, so it is withdrawn before `m_english` is destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    // Each dialog answers with the file, or cancels without one; what it showed is kept.
    void AnswerWith(const QString& file)
    {
        m_prompt.SetBeforeShow([this, file](QFileDialog& dialog) {
            m_title = dialog.windowTitle();
            m_filters = dialog.nameFilters();
            // The zero timer fires once the dialog's event loop runs; answering directly in the
            // hook would come before the dialog is shown.
            QTimer::singleShot(0, &dialog, [&dialog, file] {
                if (file.isEmpty()) {
                    dialog.reject();
                    return;
                }
                dialog.selectFile(file);
                // `accept` is protected in QFileDialog but public in QDialog; being virtual, the
                // file dialog's version still runs.
                static_cast<QDialog&>(dialog).accept();
            });
        });
    }

    platform::StringTable m_english;
    test::TempDir m_dir;
    QtMaskFilePrompt m_prompt;
    QString m_title;
    QStringList m_filters;
};

TEST_F(QtMaskFilePromptTest, ANewMaskMayNameAFileThatIsNotThereYet)
{
    AnswerWith(QStringLiteral("fresh"));
    // The typed name "fresh" comes back with the folder and the ".msk" ending added.
    EXPECT_EQ(fs::path(m_prompt.ChooseNewMask(m_dir.Path().string() + "/", "New Mask")), m_dir.Path() / "fresh.msk");
    EXPECT_EQ(m_title, QStringLiteral("New Mask"));
    ASSERT_FALSE(m_filters.isEmpty());
    EXPECT_TRUE(m_filters.front().startsWith(QString::fromStdString(LoadResString(43303))));
}

TEST_F(QtMaskFilePromptTest, ACancelledPromptGivesNoName)
{
    AnswerWith(QString());
    EXPECT_EQ(m_prompt.ChooseSaveName("", "Save Mask"), "");
}

}  // namespace
