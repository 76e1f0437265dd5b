/*
 * Drives the real main frame through steps that edit nothing and checks that they leave no trace.
 * SetUp assembles a program folder and a copy of the example project, opens the project and keeps
 * the contents of its mask files. Each test opens the start mask, clears the messages and runs its
 * step, then compares modified flags, messages and files with that state. Steps that bring up a
 * modal sheet first arm a timer, which pages through the sheet and cancels it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/compiler/ui/CompileCommands.h"
#include "designer/compiler/ui/ProjectCompileDlg.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/settings/ui/SettingsSheets.h"
#include "support/TempDir.h"

// Nobody edits a mask of the example project in the designer's real main frame: opening
// it, compiling, starting the inspector and showing the mask sheets and closing them
// leave every mask document unmodified, ask no save question and leave the mask files
// as they were. The example is copied the way a user copies a folder, so its pictures
// are newer than the times their masks stored.

namespace {

namespace fs = std::filesystem;

const std::vector<const char*> kMoreProgramFiles = {"LANGUAGE.CFG"};
// Copied into the test's bin folder by SetUp. The runtime folder has to be among them, as SetUp
// replaces a file in it.
const std::vector<const char*> kProgramFolders = {"bmp", "fonts", "help", "printer", "runtime"};

// Cancels the sheet that opens next, once it is shown.
void CancelNextSheet(bool* shown)
{
    // The timer fires inside the sheet's own event loop, so it has to be armed before the command
    // that blocks there. The flag pointed to must live until then.
    QTimer::singleShot(0, [shown] {
        auto* sheet = qobject_cast<CMyPropSheet*>(QApplication::activeModalWidget());
        // Leaves only this callback. The flag then stays false and Command reports the failure.
        ASSERT_NE(sheet, nullptr);
        *shown = true;
        // Each page is really shown, so a page that alters something merely by being shown is
        // noticed as well.
        for (int page = 0; page < sheet->GetPageCount(); ++page) {
            sheet->SetActivePage(page);
            QApplication::processEvents();
        }
        sheet->PressButton(CMyPropSheet::Place::Cancel);
        // A sheet that stays open after Cancel would hold the command, and with it the test, for
        // good.
        if (sheet->isVisible())
            sheet->reject();
    });
}

class UnchangedMasks : public frametest::StartedFrameTest {
protected:
    UnchangedMasks() : StartedFrameTest(true, kMoreProgramFiles) {}

    void SetUp() override
    {
        frametest::StartedFrameTest::SetUp();
        // A fatal failure in the base ends only the base method, so it has to be asked for here.
        if (HasFatalFailure())
            return;
        for (const char* folder : kProgramFolders)
            fs::copy(fs::path(VANTREL_PROGRAM_DIR) / folder, m_dir.Path() / "bin" / folder,
                     fs::copy_options::recursive);
        // The inspector stands in as a script that only says it was started.
        const fs::path inspector = m_dir.Path() / "bin" / "runtime" / "tkv";
        fs::remove(inspector);
        // The script writes under another name and renames at the end, so once "started" exists
        // its content is complete.
        m_dir.Write("bin/runtime/tkv", "#!/bin/sh\nprintf '%s' \"$1\" > started.part\nmv started.part started\n");
        // The script is a newly written file and needs the right to execute set on it.
        fs::permissions(inspector, fs::perms::owner_all, fs::perm_options::replace);
        fs::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "Press",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The time is taken from the original picture and not from the copy, so each picture is
        // exactly one hour newer than in the example, whatever the copying did to the times.
        for (const fs::directory_entry& picture : fs::directory_iterator(m_dir.Path() / "Press" / "image"))
            fs::last_write_time(picture.path(), fs::last_write_time(fs::path(VANTREL_EXAMPLE_DIR) / "image" /
                                                                    picture.path().filename()) +
                                                    std::chrono::hours(1));
        const fs::path temp = m_dir.Path() / "temp";
        fs::create_directories(temp);
        m_app->m_strTempDir = temp.string() + "/";
        m_maskWindows = std::make_unique<CMaskWindows>(m_masks);
        m_masks.InstallWindows(m_maskWindows.get());
        m_app->InstallMaskDocuments(&m_masks);
        InstallSettingsSheets(*m_app);
        InstallMaskCommandRouting(*Frame(), *m_maskWindows);
        InstallCompileWindow(*Frame(), *m_app);
        Frame()->resize(1200, 900);
        // This state is shared beyond one test object, so it is reset both here and in TearDown.
        CDrawTool::ResetSharedState();
        m_dialogs.openProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectOpen);
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        // Taken after the project is open and before any mask is, so it is the state the steps are
        // measured against.
        m_masksBefore = MaskFiles();
        // With no mask files the later comparison would hold without showing anything.
        ASSERT_FALSE(m_masksBefore.empty());
        m_sink.Clear();
    }
    void TearDown() override
    {
        CDrawTool::ResetSharedState();
        // The routing was given the windows object, so it is emptied before that object is
        // destroyed below.
        InstallMaskCommandRouting(*Frame(), {}, {});
        m_masks.CloseAll();
        RemoveSettingsSheets(*m_app);
        m_app->InstallMaskDocuments(nullptr);
        m_masks.InstallWindows(nullptr);
        m_maskWindows.reset();
        frametest::StartedFrameTest::TearDown();
    }

    // The start mask opened as the user opens it, through the mask open command.
    void OpenMask(const std::string& name)
    {
        m_dialogs.openMasks = {(m_dir.Path() / "Press" / name).string()};
        Frame()->OnCommand(FrameCommand::MaskOpen);
        QApplication::processEvents();
        // Ends only this method, which is why the tests ask HasFatalFailure after the call.
        ASSERT_NE(Open(name), nullptr) << name << " is not open: " << ::testing::PrintToString(m_sink.Texts());
    }
    MaskDocument* Open(const std::string& name)
    {
        for (MaskDocument* document : m_app->GetMaskDocuments().OpenDocuments())
            if (document->GetMaskFileName() == name)
                return document;
        return nullptr;
    }
    std::map<std::string, std::string> MaskFiles() const
    {
        // Maps file name to content, so comparing two maps finds a mask that was added, removed or
        // altered.
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir.Path() / "Press"))
            if (entry.path().extension() == ".msk")
                files[entry.path().filename().string()] = test::ReadFile(entry.path());
        return files;
    }
    // No mask document is modified, nothing was asked or shown, and the mask files and the
    // project are as they were.
    void ExpectNothingChanged(const std::string& step)
    {
        for (MaskDocument* document : m_app->GetMaskDocuments().OpenDocuments())
            EXPECT_FALSE(document->IsModified()) << step << ": " << document->GetMaskFileName() << " is modified";
        std::vector<std::string> questions;
        for (const platform::Question& question : m_sink.Questions())
            questions.push_back(question.text);
        EXPECT_TRUE(questions.empty()) << step << ": " << ::testing::PrintToString(questions);
        EXPECT_TRUE(m_sink.Messages().empty()) << step << ": " << ::testing::PrintToString(m_sink.Texts());
        EXPECT_FALSE(m_app->IsProjectModified()) << step;
        // Compared inside EXPECT_TRUE so that a failure does not print the contents of the mask
        // files.
        EXPECT_TRUE(MaskFiles() == m_masksBefore) << step << ": a mask file was rewritten";
    }

public:
    // The sheet of the command shown, every page visited, and cancelled.
    void Command(int id)
    {
        bool shown = false;
        CancelNextSheet(&shown);
        Frame()->OnCommand(id);
        EXPECT_TRUE(shown) << "the sheet of command " << id << " did not come up";
    }
    // Another mask opened and its window closed again.
    void OpenAndCloseLine()
    {
        OpenMask("line.msk");
        // The mask opened last is expected to be the active window, though the start mask is open
        // too. The check at the end confirms that the right one closed.
        QMdiSubWindow* window = Frame()->MdiArea()->activeSubWindow();
        ASSERT_NE(window, nullptr);
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(Open("line.msk"), nullptr) << "the mask window did not close";
    }

protected:
    CMaskDocumentManager m_masks;
    std::unique_ptr<CMaskWindows> m_maskWindows;
    std::map<std::string, std::string> m_masksBefore;
};

TEST_F(UnchangedMasks, CompilingAndStartingTheInspectorAskToSaveNoMask)
{
    OpenMask("start.msk");
    ASSERT_FALSE(HasFatalFailure());
    m_sink.Clear();

    Frame()->OnCommand(FrameCommand::Compile);
    QApplication::processEvents();
    auto* compile = qobject_cast<CProjectCompileDlg*>(Frame()->CompileDlg());
    ASSERT_NE(compile, nullptr);
    EXPECT_EQ(compile->Context().m_errorCount, 0);
    ExpectNothingChanged("compile");

    // The script writes to a relative name, so finding the file here also shows which folder the
    // inspector was started in.
    const fs::path started = m_dir.Path() / "Press" / "Press" / "runtime" / "started";
    Frame()->OnCommand(FrameCommand::StartInspector);
    // Waits ten seconds at most, handling events meanwhile, and goes on as soon as the file is
    // there.
    const QDeadlineTimer deadline(10000);
    while (!fs::exists(started) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(fs::exists(started)) << "the inspector was not started";
    ExpectNothingChanged("start inspector");
}

// A step nobody changes anything in, taken with the start mask open.
struct UntouchedCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(UnchangedMasks&)> step;
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// case.
void PrintTo(const UntouchedCase& untouched, std::ostream* out)
{
    *out << untouched.name;
}

class UntouchedMasks : public UnchangedMasks, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedMasks, LeaveEveryMaskUnmodifiedAndAskNothing)
{
    OpenMask("start.msk");
    ASSERT_FALSE(HasFatalFailure());
    m_sink.Clear();
    GetParam().step(*this);
    ExpectNothingChanged(GetParam().name);
    // With nothing modified, saving all must neither ask nor rewrite a file. The messages are not
    // cleared in between, so the second check covers the step as well.
    Frame()->OnCommand(FrameCommand::SaveAll);
    ExpectNothingChanged("save all after the step");
}

// The steps call Command and OpenAndCloseLine from outside the class, which is why those two are
// public in the fixture.
INSTANTIATE_TEST_SUITE_P(
    Steps, UntouchedMasks,
    ::testing::Values(
        UntouchedCase{"MaskOpenedAndClosed", [](UnchangedMasks& test) { test.OpenAndCloseLine(); }},
        UntouchedCase{"MaskInformationCancelled",
                      [](UnchangedMasks& test) { test.Command(FrameCommand::MaskInfo); }},
        UntouchedCase{"AllMaskSettingsCancelled", [](UnchangedMasks& test) {
                          test.Command(FrameCommand::AllMaskSettings);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
