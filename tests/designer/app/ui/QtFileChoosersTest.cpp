/*
 * Runs the file choosers with real modal dialogs and answers them from a timer. A FileDialogAnswer
 * must be created before the call that opens the dialog, because that call returns only once the
 * dialog is closed. The answer notes what the dialog showed, then accepts or rejects it, and the
 * test compares both the notes and the returned path.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include "designer/app/ui/QtPaletteFileChooser.h"
#include "designer/app/ui/QtPictureSaveDialog.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace {

// Answers the next modal file dialog: its title, filters and folder are noted, then it
// is accepted with the file name, or cancelled without one.
struct FileDialogAnswer {
    explicit FileDialogAnswer(QString name) : fileName(std::move(name))
    {
        // A zero timer fires once events are processed, which here happens inside the dialog's own
        // modal loop. It holds a pointer to this object, so the answer must stay alive and in
        // place until the dialog has closed.
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The state is noted before anything is selected or closed, so it is what the chooser
            // itself set up.
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            selected = dialog->selectedFiles();
            if (fileName.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(fileName);
            // Through the base, where accept is public; the file dialog's own runs.
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    QString fileName;
    QString title;
    QStringList filters;
    QString folder;
    QStringList selected;
};

class QtFileChoosers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A filter text is a description and a pattern separated by a bar, with two bars at the
        // end. The dialog shows the description alone.
        m_texts.Set(41604, "Paintbrush (*.pcx)|*.pcx||");
        m_texts.Set(41605, "Bitmap (*.bmp)|*.bmp||");
        m_texts.Set(41606, "Save Picture As");
        SetResourceTable(&m_texts);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_texts;
    test::TempDir m_folder;
};

TEST_F(QtFileChoosers, PictureSaveDialogGivesTheChosenPath)
{
    const PictureSaveDialog ask = MakeQtPictureSaveDialog();
    const std::string folder = m_folder.Path().string();
    FileDialogAnswer answer(QString::fromStdString(folder + "/valve2.pcx"));
    // The kind "pcx" picks the one filter offered. The suggested name is valve.pcx, and the
    // different name in the result proves that the user's choice is returned.
    const std::optional<std::string> chosen = ask({folder + "/valve.pcx", "pcx", false});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder + "/valve2.pcx");
    EXPECT_EQ(answer.title, QStringLiteral("Save Picture As"));
    EXPECT_EQ(answer.filters, QStringList{QStringLiteral("Paintbrush (*.pcx)")});
    EXPECT_EQ(answer.folder, QDir(QString::fromStdString(folder)).absolutePath());
}

TEST_F(QtFileChoosers, CancelInThePictureSaveDialogGivesNothing)
{
    const PictureSaveDialog ask = MakeQtPictureSaveDialog();
    // An empty name makes the answer reject the dialog.
    FileDialogAnswer answer{QString()};
    EXPECT_FALSE(ask({m_folder.Path().string() + "/valve.bmp", "bmp", false}).has_value());
    EXPECT_EQ(answer.filters, QStringList{QStringLiteral("Bitmap (*.bmp)")});
}

TEST_F(QtFileChoosers, PaletteChooserOpensAnExistingFile)
{
    const std::string palette = m_folder.Write("plant.pvf", "RIFF").string();
    QtPaletteFileChooser chooser;
    FileDialogAnswer answer(QString::fromStdString(palette));
    EXPECT_EQ(chooser.ChoosePaletteFile("Select palette file", "Palette files (*.pvf)|*.pvf||", "plant.pvf",
                                        m_folder.Path().string()),
              palette);
    EXPECT_EQ(answer.title, QStringLiteral("Select palette file"));
    EXPECT_EQ(answer.filters, QStringList{QStringLiteral("Palette files (*.pvf)")});

    // Created after the first dialog has closed; an earlier timer would have fired in that dialog.
    // Cancelling gives an empty path.
    FileDialogAnswer cancel{QString()};
    EXPECT_EQ(chooser.ChoosePaletteFile("Select palette file", "Palette files (*.pvf)|*.pvf||", "", ""), "");
}

}  // namespace
