/*
 * Drives the workshop's serial download dialog against a simulated panel: which boxes it offers
 * for a given tree, the size it shows, a complete download and how it closes. The fixture writes a
 * small compiled project and starts the simulator; Dialog() builds a dialog whose port leads to
 * it. A test that works on the controls calls OnInitDialog itself, since the dialog is not run
 * modally there. The last two tests go through the main frame and check which folder the download
 * and upload commands start from.
 */
#include "workshop/ui/CKRTDownloadDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "designer/model/CompiledTextFiles.h"
#include "sim/PanelSimulator.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/HandWrittenDirFile.h"
#include "workshop/KRTApp.h"
#include "workshop/ui/CKRTUploadDlg.h"
#include "workshop/ui/KRTFrame.h"

namespace fs = std::filesystem;

namespace {

class WorkshopDownloadDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.InitInstance(std::string(VANTREL_PROGRAM_DIR) + "/"));
        // Known values, so that tests can see that closing the dialog leaves the port and the
        // speed as they were.
        m_app.Settings().port = 1;
        m_app.Settings().baudRate = 38400;
        m_dir.Write("tree/appl/plant.dir", test::DirFile({{0, "plant.vfx"}, {5, "plant.pwm"}, {0, "plant.dir"}}, 0));
        m_dir.Write("tree/appl/plant.vfx", std::string(1500, 'v'));
        m_dir.Write("tree/data/plant.pwm", "users");
        fs::create_directories(m_dir.Path() / "panel");
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel");
        ASSERT_TRUE(m_panel->Ready());
    }
    // Only constructs the dialog; the boxes are not set up until OnInitDialog or exec runs. The
    // lookup ignores the port's name and leads to the simulator.
    std::unique_ptr<CKRTDownloadDlg> Dialog()
    {
        auto dialog = std::make_unique<CKRTDownloadDlg>(m_app, Appl(), "plant");
        dialog->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        return dialog;
    }
    std::string Appl() const { return (m_dir.Path() / "tree/appl").string() + "/"; }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    CKRTApp m_app;
    std::unique_ptr<sim::PanelSimulator> m_panel;
};

TEST_F(WorkshopDownloadDialog, TheCompiledProjectTakesTheClearAlongAndTheSizeShowsIt)
{
    auto dialog = Dialog();
    ASSERT_TRUE(dialog->OnInitDialog());
    EXPECT_EQ(dialog->windowTitle(), "Serial Download");
    EXPECT_TRUE(dialog->Box(1145)->isEnabled());
    EXPECT_TRUE(dialog->Box(1143)->isEnabled());
    EXPECT_TRUE(dialog->Box(1728)->isChecked());
    EXPECT_FALSE(dialog->DownloadButton()->isEnabled());
    EXPECT_FALSE(dialog->DetailsButton()->isEnabled());
    // One click has two effects: 1145 is ticked, and 1722 is ticked along with it and locked, so
    // the user cannot take it off while the project is chosen.
    QTest::mouseClick(dialog->Box(1145), Qt::LeftButton);
    EXPECT_TRUE(dialog->Box(1722)->isChecked());
    EXPECT_FALSE(dialog->Box(1722)->isEnabled());
    EXPECT_TRUE(dialog->DownloadButton()->isEnabled());
    // The size counts plant.vfx with 1500 bytes and the directory file itself. The 5 bytes of
    // plant.pwm are not in it, since that file does not belong to this choice.
    const std::int64_t bytes = 1500 + static_cast<std::int64_t>(fs::file_size(m_dir.Path() / "tree/appl/plant.dir"));
    // Everything but digits is removed first, so the test does not depend on the wording or on how
    // thousands are grouped.
    EXPECT_EQ(dialog->SizeLabel()->text().remove(QRegularExpression("[^0-9]")).toLongLong(), bytes);
}

TEST_F(WorkshopDownloadDialog, AnApplFileTheDirectoryFileLacksDisablesTheProject)
{
    // The file lies below appl but is not named in plant.dir. That mismatch disables 1145 and
    // 1150, while 1143 stays available.
    m_dir.Write("tree/appl/txt/plant.lng", "table");
    auto dialog = Dialog();
    ASSERT_TRUE(dialog->OnInitDialog());
    EXPECT_FALSE(dialog->Box(1145)->isEnabled());
    EXPECT_FALSE(dialog->Box(1150)->isEnabled());
    EXPECT_TRUE(dialog->Box(1143)->isEnabled());
}

TEST_F(WorkshopDownloadDialog, AnUnreadableDirectoryFileClosesTheDialogBeforeItShows)
{
    fs::remove(m_dir.Path() / "tree/appl/plant.dir");
    auto dialog = Dialog();
    // exec returns by itself here; a dialog that did show would wait for input that this test
    // never gives.
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_FALSE(m_sink.Messages().empty());
    EXPECT_EQ(m_app.Settings().port, 1u);
}

TEST_F(WorkshopDownloadDialog, DownloadSendsTheProjectToThePanelAndCloseKeepsTheLine)
{
    // A compiled project carries its standard texts; without them the runtime would be asked for.
    CFileHeader head;
    SetCompiledFileHeader(head, CompiledTextSignature(0), 0, 7, 0);
    const std::vector<uint8_t> texts = BuildCompiledTextFile(head, {{"", 0}, {"Text", 0}});
    m_dir.Write("tree/appl/txt/plant.t00", std::string(texts.begin(), texts.end()));
    // The directory file is written again because it has to name the new text file too; otherwise
    // the project could not be chosen, as in the test of the unlisted file.
    m_dir.Write("tree/appl/plant.dir",
                test::DirFile({{0, "plant.vfx"}, {4, "plant.t00"}, {5, "plant.pwm"}, {0, "plant.dir"}}, 0));
    auto dialog = Dialog();
    ASSERT_TRUE(dialog->OnInitDialog());
    QTest::mouseClick(dialog->Box(1145), Qt::LeftButton);
    // This box starts out ticked, so the click takes the tick off before the download.
    QTest::mouseClick(dialog->Box(1728), Qt::LeftButton);
    QTest::mouseClick(dialog->DownloadButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->LastResult(), 0);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "panel/plant.vfx"), std::string(1500, 'v'));
    EXPECT_TRUE(dialog->DetailsButton()->isEnabled());
    // Closing after a finished download must not alter the stored line settings checked below.
    dialog->reject();
    EXPECT_EQ(m_app.Settings().port, 1u);
    EXPECT_EQ(m_app.Settings().baudRate, 38400u);
}

TEST_F(WorkshopDownloadDialog, TheFramesDownloadAsksForTheDirectoryFileAndCancelDoesNothing)
{
    CKRTFrame frame(m_app);
    EXPECT_TRUE(frame.Command(32795)->isEnabled());
    EXPECT_TRUE(frame.Command(32794)->isEnabled());
    std::string asked;
    frame.SetDirectoryFileChooser([&asked](const std::string& start) {
        asked = start;
        // An empty name stands for a cancelled choice.
        return std::string();
    });
    frame.RunCommand(32795);
    // With no project open, the search for a directory file starts in the temporary folder.
    EXPECT_EQ(asked, m_app.GetTempDir());
    EXPECT_TRUE(m_panel->Frames().empty());
}

TEST_F(WorkshopDownloadDialog, InCompiledModeDownloadAsksInTheTreesApplFolderAndUploadStartsAtTheTree)
{
    CFileHeader head;
    // One file for each of the three text kinds, named by the same function the model uses, so the
    // project opens with a complete set for language 0.
    for (int kind : {0, 1, 2}) {
        SetCompiledFileHeader(head, CompiledTextSignature(kind), 0, 7, 0);
        const std::vector<uint8_t> bytes = BuildCompiledTextFile(head, {{"", 0}, {"Text", 0}});
        m_dir.Write("tree/appl/txt/" + CompiledTextFileName("plant", kind, 0), std::string(bytes.begin(), bytes.end()));
    }
    ASSERT_TRUE(m_app.OpenProject(Appl() + "txt/", "plant.t00"));
    CKRTFrame frame(m_app);
    std::string asked;
    frame.SetDirectoryFileChooser([&asked](const std::string& start) {
        asked = start;
        return std::string();
    });
    frame.RunCommand(32795);
    EXPECT_EQ(asked, Appl());
    QString path;
    // Queued before the command because RunCommand does not return while the upload dialog is
    // open. The timer fires inside the dialog's event loop, reads the path and closes it; if no
    // such dialog came up, path would stay empty and the last check would fail.
    QTimer::singleShot(0, [&path] {
        if (auto* upload = qobject_cast<CKRTUploadDlg*>(QApplication::activeModalWidget())) {
            path = upload->PathLabel()->text();
            upload->reject();
        }
    });
    frame.RunCommand(32794);
    // The project was opened from tree/appl/txt/, yet the upload starts two folders higher, at the
    // tree, with a separator at the end.
    EXPECT_EQ(path.toStdString(), (m_dir.Path() / "tree").string() + "/");
}

}  // namespace
