#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/StartupWindows.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/PanelTypeDlg.h"
#include "designer/base/TextResources.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace frametest {

// The files a started designer reads from its program folder: the language libraries and
// the catalogues.
inline const std::vector<const char*> kProgramFiles = {"VanEng.str", "VanGer.str",   "VanFra.str",
                                                       "VanSpa.str", "VanIta.str",   "FUNCS.CFG",
                                                       "PLCSETUP.CFG", "STD1_256.PVF"};

// Copies the named files from the program folder the build lays out into the folder given.
inline void CopyProgramFiles(const std::vector<const char*>& files, const std::filesystem::path& to)
{
    std::filesystem::create_directories(to);
    for (const char* file : files)
        std::filesystem::copy_file(std::filesystem::path(VANTREL_PROGRAM_DIR) / file, to / file);
}

// The start-up with the real main frame, in the language library given, and no other window.
// The frame is shown unless the test asks for it hidden.
class FrameWindows : public StartupWindows {
public:
    explicit FrameWindows(std::string library = "VanEng.str", bool show = true)
        : m_library(std::move(library)), m_show(show)
    {
    }
    void RunWelcomeDialog(CVantrelApp& app) override { app.Settings().m_strLanguageDll = m_library; }
    bool CreateMainFrame(CVantrelApp& app) override
    {
        frame = std::make_unique<CMainFrame>(app);
        return true;
    }
    void ShowSplash(CVantrelApp&) override {}
    void ShowMainWindow() override
    {
        if (m_show)
            frame->show();
    }
    void ShowReleaseNotes() override {}

    std::unique_ptr<CMainFrame> frame;

private:
    std::string m_library;
    bool m_show;
};

// The project file dialogs, answering with the paths set; one not set is cancelled.
class ScriptedFileDialogs : public ProjectFileDialogs {
public:
    std::string ChooseNewProject(const std::string&) override { return newProject; }
    std::string ChooseProjectToOpen(const std::string&) override { return openProject; }
    std::string ChooseProjectSaveAs(const std::string&) override { return {}; }
    std::vector<std::string> ChooseMasksToOpen(const std::string& startDir) override
    {
        maskDialogStarts.push_back(startDir);
        return openMasks;
    }
    std::string newProject;
    std::string openProject;
    std::vector<std::string> openMasks;
    std::vector<std::string> maskDialogStarts;
};

// Answers each panel type dialog once it is shown, from inside its own event loop.
class PanelTypeWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<CPanelTypeDlg*>(watched)) {
                QPointer<CPanelTypeDlg> guarded(dialog);
                QTimer::singleShot(0, dialog, [this, guarded] {
                    if (guarded && guarded->isVisible())
                        answer(*guarded);
                });
            }
        return false;
    }
    std::function<void(CPanelTypeDlg&)> answer;
};

// The designer started as the program starts it, in English (or the language library given)
// with its real main frame, from a program folder of its own, with a config folder of its own
// and an empty project folder "Press" beside them.
class StartedFrameTest : public ::testing::Test {
protected:
    explicit StartedFrameTest(bool showFrame = true, std::vector<const char*> moreProgramFiles = {},
                              std::string library = "VanEng.str")
        : m_windows(std::move(library), showFrame), m_moreProgramFiles(std::move(moreProgramFiles))
    {
    }
    void SetUp() override
    {
        CopyProgramFiles(kProgramFiles, m_dir.Path() / "bin");
        CopyProgramFiles(m_moreProgramFiles, m_dir.Path() / "bin");
        std::filesystem::create_directories(m_dir.Path() / "Press");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
        m_app = std::make_unique<CVantrelApp>((m_dir.Path() / "bin" / "vantrel").string());
        m_app->InstallProjectFileDialogs(&m_dialogs);
        // A new project asks for its panel type; the answer is the test's.
        m_panelTypeWatch.answer = [this](CPanelTypeDlg& dialog) {
            ++m_panelTypeDialogs;
            m_panelTypeAnswer(dialog);
        };
        qApp->installEventFilter(&m_panelTypeWatch);
        ASSERT_TRUE(m_app->InitInstance(m_windows, {"nologo"}));
        ASSERT_NE(Frame(), nullptr);
        m_sink.Clear();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_panelTypeWatch);
        m_windows.frame.reset();
        m_app->ExitInstance();
        m_app.reset();
        SetResourceTable(nullptr);
    }

    CMainFrame* Frame() const { return m_windows.frame.get(); }
    // The project a new project is created as.
    std::string PressProject() const { return (m_dir.Path() / "Press" / "Press.prj").string(); }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    ScriptedFileDialogs m_dialogs;
    // What the panel type dialog of a new project is answered with: Cancel unless the test
    // says otherwise, so the project keeps the defaults of its creation.
    std::function<void(CPanelTypeDlg&)> m_panelTypeAnswer = [](CPanelTypeDlg& dialog) { dialog.reject(); };
    int m_panelTypeDialogs = 0;
    PanelTypeWatch m_panelTypeWatch;
    std::unique_ptr<CVantrelApp> m_app;
    FrameWindows m_windows;

private:
    std::vector<const char*> m_moreProgramFiles;
};

}  // namespace frametest
