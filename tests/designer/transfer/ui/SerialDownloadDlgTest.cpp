/*
 * Runs the serial download from the main window's command against a simulated panel that listens
 * on a pseudo-terminal. The fixture writes a small compiled tree beside the saved project, starts
 * the panel with the project's figures and points COM1 at it. A timer finds the dialog while the
 * command is still running, lets the test drive it and then closes it. The results are read from
 * the messages the sink recorded, the files the panel stored and the frames it received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cctype>
#include <functional>

#include "designer/transfer/ui/SavedProjectFrame.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/DownloadProject.h"
#include "designer/transfer/PanelFiguresOfProject.h"
#include "designer/transfer/ui/SerialDownloadDlg.h"
#include "designer/transfer/ui/TransferCommands.h"
#include "sim/PanelSimulator.h"
#include "support/ScriptedMessageSink.h"

namespace fs = std::filesystem;

namespace {

// The download from the main window's command: a saved project with a compiled output
// tree, the port COM1 set to the simulated panel's pseudo-terminal.
class SerialDownloadCommandTest : public frametest::SavedProjectFrameTest {
protected:
    void SetUp() override
    {
        SavedProjectFrameTest::SetUp();
        // A fatal failure in the base returns only from the base's SetUp, so it is asked for here
        // before the project is used.
        if (HasFatalFailure())
            return;
        WriteCompiledTree();
        // The figures are taken from the open project, so the panel can only be built after the
        // base has created one. What the panel receives appears as files in its folder.
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", sim::PanelFaults(), Figures());
        ASSERT_TRUE(m_panel->Ready());
        ASSERT_TRUE(CVantrelApp::CurrentProfile().WriteProfileString("Serial Ports", "COM1", m_panel->SlavePath()));
        InstallTransferCommands(*Frame(), *m_app);
        // Messages from the set-up would otherwise count among those a test looks at.
        m_sink.Clear();
    }
    void TearDown() override
    {
        // The base removes the commands once more, so removal has to stand being called twice.
        if (Frame())
            RemoveTransferCommands(*Frame(), *m_app);
        m_panel.reset();
        SavedProjectFrameTest::TearDown();
    }

    // The files a compile leaves that the project-files part sends.
    void WriteCompiledTree()
    {
        const std::string palette = m_app->GetProjectData().m_paletteFile;
        m_files = {"Press/appl/Press.vfx", "Press/appl/Press.ilt", "Press/appl/Press.dir"};
        // Only the palette's file name counts here; whatever folder the project gives for it is
        // replaced by "Press/appl/".
        if (!palette.empty())
            m_files.push_back("Press/appl/" + fs::path(palette).filename().string());
        // Each file's content names its own path, so two files swapped on the way would show up in
        // the comparison.
        for (const std::string& file : m_files)
            m_dir.Write("Press/" + file, "compiled " + file);
        // Left out of m_files because the panel is not expected to store it, but without it the
        // command stops with message 178.
        m_dir.Write("Press/Press.blt", "bitmap list");
    }

    sim::PanelFigures Figures() const { return test::PanelFiguresOfProject(*m_app); }

    // Runs the command; the dialog, once shown, is driven by the test.
    void RunCommand(std::function<void(CSerialDownloadDlg&)> drive)
    {
        // The command does not return while the dialog is up, so the first look is queued
        // beforehand and runs from the dialog's event loop. A look that finds no visible dialog
        // queues another 10 ms later.
        bool driven = false;
        std::function<void()> look;
        look = [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<CSerialDownloadDlg*>(widget);
                if (dialog && dialog->isVisible()) {
                    driven = true;
                    drive(*dialog);
                    // Closing the dialog lets the command return. This is reached even after a
                    // failed ASSERT in drive, which leaves just that function.
                    dialog->reject();
                    return;
                }
            }
            QTimer::singleShot(10, look);
        };
        QTimer::singleShot(0, look);
        Frame()->OnCommand(FrameCommand::SerialDownload);
        // Without this, a dialog that never came would let the checks inside drive be skipped
        // unnoticed.
        EXPECT_TRUE(driven) << ::testing::PrintToString(m_sink.Texts());
    }

    std::vector<std::string> StoredNames() const
    {
        std::vector<std::string> names;
        for (const sim::ReceivedFile& file : m_panel->StoredFiles())
            names.push_back(file.name);
        return names;
    }

    std::unique_ptr<sim::PanelSimulator> m_panel;
    // Paths relative to the project folder: "Press/appl/Press.vfx" lies at
    // "Press/Press/appl/Press.vfx" in the temporary folder.
    std::vector<std::string> m_files;
};

}  // namespace

TEST_F(SerialDownloadCommandTest, TheCommandIsThereWithTheTransfer)
{
    Frame()->UpdateCommands();
    EXPECT_TRUE(Frame()->Action(FrameCommand::SerialDownload)->isEnabled());
    RemoveTransferCommands(*Frame(), *m_app);
    Frame()->UpdateCommands();
    EXPECT_FALSE(Frame()->Action(FrameCommand::SerialDownload)->isEnabled());
}

TEST_F(SerialDownloadCommandTest, TheMainWindowDownloadsTheProjectFilesToThePanel)
{
    RunCommand([this](CSerialDownloadDlg& dialog) {
        ASSERT_EQ(dialog.PortCombo()->count() > 0, true);
        EXPECT_EQ(dialog.PortCombo()->itemText(0).toStdString(), "COM1 (" + m_panel->SlavePath() + ")");
        EXPECT_EQ(dialog.BaudCombo()->currentText(), "115200");
        EXPECT_TRUE(dialog.Check(DownloadPart::Reboot)->isChecked());
        EXPECT_FALSE(dialog.DetailsButton()->isEnabled());
        // click() emits clicked() as a user's click does, which setChecked() would not.
        dialog.Check(DownloadPart::ProjectFilesPart)->click();
        EXPECT_NE(dialog.SelectedLabel()->text(), "0");
        ASSERT_TRUE(dialog.StartButton()->isEnabled());
        // The whole download runs inside this click, so its details can be checked on the next
        // lines.
        dialog.StartButton()->click();
        EXPECT_TRUE(dialog.DetailsButton()->isEnabled());
        EXPECT_FALSE(dialog.Sequence().Details().empty());
    });
    const std::vector<std::string> texts = m_sink.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), LoadResString(536)), texts.end()) << ::testing::PrintToString(texts);
    std::vector<std::string> expected;
    for (const std::string& file : m_files) {
        // The panel keeps bare names in lower case: "Press/appl/Press.vfx" is expected as
        // "press.vfx".
        std::string name = fs::path(file).filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        expected.push_back(name);
        EXPECT_EQ(test::ReadFile(m_dir.Path() / "panel" / name), "compiled " + file) << name;
    }
    std::vector<std::string> stored = StoredNames();
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
    // Reboot was left checked, and its frame has to come after those of the files.
    EXPECT_EQ(m_panel->Frames().back().command, "RP");
    // The port and rate chosen are kept for the next download.
    EXPECT_EQ(m_app->Settings().m_nDestinationCom, 1);
    EXPECT_EQ(m_app->Settings().m_nDestinationBaudRate, 115200);
}

// Looks at the windows each time a message is shown.
class LookingSink : public test::ScriptedMessageSink {
public:
    int Show(const std::string& text, unsigned style) override
    {
        // Runs before the base handles the message, so the callback sees the windows as they are
        // while the box is due.
        if (onShow)
            onShow();
        return ScriptedMessageSink::Show(text, style);
    }
    std::function<void()> onShow;
};

TEST_F(SerialDownloadCommandTest, TheChecksTheRunChangedAreShownWhileItsFinalBoxIsUp)
{
    bool shownAtTheLastBox = false;
    int boxes = 0;
    {
        LookingSink sink;
        RunCommand([&](CSerialDownloadDlg& dialog) {
            // A cleared panel without a password file of the project gets the project's.
            dialog.Check(DownloadPart::ClearProject)->click();
            ASSERT_FALSE(dialog.Check(DownloadPart::PasswordFile)->isChecked());
            sink.onShow = [&] {
                ++boxes;
                // Overwritten at each box, so the value that remains is the one from the last box.
                shownAtTheLastBox = dialog.Check(DownloadPart::PasswordFile)->isChecked();
            };
            dialog.StartButton()->click();
            // The callback refers to the dialog, which does not outlive the command.
            sink.onShow = nullptr;
            EXPECT_TRUE(dialog.Sequence().Details().size() > 0);
        });
    }
    // The local sink is gone by now, so the fixture's must be installed again before anything
    // else, the tear-down included, shows a message.
    platform::InstallMessageSink(&m_sink);
    ASSERT_GT(boxes, 0);
    EXPECT_TRUE(shownAtTheLastBox);
}

TEST_F(SerialDownloadCommandTest, WithoutTheCompiledBitmapListMessage178ComesAndNoDialog)
{
    fs::remove(m_dir.Path() / "Press" / "Press.blt");
    // Called directly and not through RunCommand, which expects a dialog to appear.
    Frame()->OnCommand(FrameCommand::SerialDownload);
    const std::vector<std::string> texts = m_sink.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), LoadResString(178));
    EXPECT_TRUE(m_panel->Frames().empty());
}
