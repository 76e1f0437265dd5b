/*
 * Checks the archive and inspector commands that the transfer adds to the main window. The
 * commands get a set of scripted windows in place of file choosers, so packing and unpacking run
 * without anyone at the screen. Yes and No answers are queued in the message sink before a command
 * runs, and the outcome is read from its recorded messages and from the files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QProcess>
#include <QStandardPaths>

#include "designer/transfer/ui/SavedProjectFrame.h"
#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/ui/TransferCommands.h"

namespace fs = std::filesystem;

namespace {

// Returns preset paths in place of opening choosers. Packing and unpacking share packTarget, so an
// archive just packed is the one unpacked next. An empty listing after a command means the
// contents were never put up for confirmation.
class FolderWindows : public ArchiveWindows {
public:
    std::string ChoosePackTarget(const std::string&) override { return packTarget; }
    std::string ChooseArchiveToUnpack(const std::string&) override { return packTarget; }
    std::string ChooseUnpackFolder(const std::string&) override { return unpackFolder; }
    bool ConfirmContents(const std::vector<std::string>& shown, const std::string&) override
    {
        listing = shown;
        return true;
    }
    std::string packTarget;
    std::string unpackFolder;
    std::vector<std::string> listing;
};

// Does not install the commands itself, so that a test can look at the menu before they are there.
class TransferCommandsTest : public frametest::SavedProjectFrameTest {
protected:
    bool Enabled(int id) const
    {
        // The enabled state is refreshed first; the action would otherwise still show the state of
        // the last update.
        Frame()->UpdateCommands();
        return Frame()->Action(id)->isEnabled();
    }

    // The installed commands are given its address, so it has to outlive them; the base's TearDown
    // removes them before the members are destroyed.
    FolderWindows m_windows;
};

TEST_F(TransferCommandsTest, TheArchiveCommandsWaitForTheTransfer)
{
    EXPECT_FALSE(Enabled(FrameCommand::PackArchive));
    EXPECT_FALSE(Enabled(FrameCommand::UnpackArchive));
    InstallTransferCommands(*Frame(), *m_app, &m_windows);
    EXPECT_TRUE(Enabled(FrameCommand::PackArchive));
    EXPECT_TRUE(Enabled(FrameCommand::UnpackArchive));
    RemoveTransferCommands(*Frame(), *m_app);
    EXPECT_FALSE(Enabled(FrameCommand::PackArchive));
}

TEST_F(TransferCommandsTest, TheMainWindowPacksAndUnpacksTheProject)
{
    InstallTransferCommands(*Frame(), *m_app, &m_windows);
    m_windows.packTarget = (m_dir.Path() / "Press.zip").string();
    m_sink.Answer(platform::MessageResult::No);  // without the compiled project
    Frame()->OnCommand(FrameCommand::PackArchive);
    ASSERT_FALSE(m_sink.Messages().empty());
    EXPECT_EQ(m_sink.Messages().back().text, LoadResString(524)) << ::testing::PrintToString(m_sink.Texts());
    QProcess unzip;
    // A separate program judges the archive: -t tests the entries against their checksums, -qq
    // keeps it quiet, and exit code 0 means no error was found.
    unzip.start(QStandardPaths::findExecutable("unzip"), {"-tqq", QString::fromStdString(m_windows.packTarget)});
    // Also false when the program could not be started, so a missing unzip stops the test here.
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0);

    m_windows.unpackFolder = (m_dir.Path() / "Copy").string();
    fs::create_directories(m_windows.unpackFolder);
    // The last message must now come from the unpacking, not from the packing before it.
    m_sink.Clear();
    Frame()->OnCommand(FrameCommand::UnpackArchive);
    ASSERT_FALSE(m_sink.Messages().empty());
    EXPECT_EQ(m_sink.Messages().back().text, LoadResString(527)) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_FALSE(m_windows.listing.empty());
    const fs::path source = m_dir.Path() / "Press" / "Press.prj";
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "Copy" / "Press.prj"), test::ReadFile(source));
}

TEST_F(TransferCommandsTest, UnpackingAsksToCloseTheOpenProjectFirst)
{
    InstallTransferCommands(*Frame(), *m_app, &m_windows);
    m_windows.packTarget = (m_dir.Path() / "Press.zip").string();
    m_sink.Answer(platform::MessageResult::No);  // without the compiled project
    Frame()->OnCommand(FrameCommand::PackArchive);
    m_windows.unpackFolder = (m_dir.Path() / "Copy").string();
    fs::create_directories(m_windows.unpackFolder);
    // The expected question is message 839 with an empty insert; it is compared word for word.
    const std::string question = FormatResString(839, {std::string()});

    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::No);
    // Declined: the question stays the sole message, the project stays open, the contents are
    // never listed and nothing is written.
    Frame()->OnCommand(FrameCommand::UnpackArchive);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(m_app->IsProjectOpen());
    EXPECT_TRUE(m_windows.listing.empty());
    EXPECT_FALSE(fs::exists(m_dir.Path() / "Copy" / "Press.prj"));

    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::Yes);
    // The same archive and folder again, this time with consent: the question comes first and the
    // success message 527 last.
    Frame()->OnCommand(FrameCommand::UnpackArchive);
    ASSERT_FALSE(m_sink.Messages().empty());
    EXPECT_EQ(m_sink.Messages().front().text, question);
    EXPECT_EQ(m_sink.Messages().back().text, LoadResString(527)) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_TRUE(fs::exists(m_dir.Path() / "Copy" / "Press.prj"));
}

TEST_F(TransferCommandsTest, TheInspectorStartOfAnUncompiledProjectAsksToCompile)
{
    InstallTransferCommands(*Frame(), *m_app, &m_windows);
    m_sink.Answer(platform::QuestionAnswer::No);
    Frame()->OnCommand(FrameCommand::StartInspector);
    // A question is recorded among the messages too, so a message count of one means this question
    // and nothing after it.
    ASSERT_EQ(m_sink.Questions().size(), 1u) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(m_sink.Questions()[0].text, LoadResString(178));
    // Declined: nothing is started, so no start error follows.
    EXPECT_EQ(m_sink.Messages().size(), 1u) << ::testing::PrintToString(m_sink.Texts());
}

}  // namespace
