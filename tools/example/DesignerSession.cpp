/*
 * Hosts the designer application together with silent replacements for its windows, project
 * dialogs and message boxes. The constructor connects them before InitInstance runs and keeps the
 * outcome for Started(). The project calls then go to the application and turn its state into
 * true, or false with an error text; the destructor closes the masks before the application exits.
 */
#include "DesignerSession.h"

#include <filesystem>

#include <QTemporaryDir>

#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/StartupWindows.h"
#include "designer/app/VantrelApp.h"
#include "designer/editor/MaskDocumentManager.h"
#include "platform/MessageSink.h"

namespace {

// Every box is answered with its first button and kept for the caller.
class RecordingSink : public platform::MessageSink {
public:
    int Show(const std::string& text, unsigned style) override
    {
        m_messages.push_back(text);
        return platform::FirstButtonOf(style);
    }
    std::vector<std::string> m_messages;
};

// CreateMainFrame reports success although no frame exists; the other steps do nothing.
class NoWindows : public StartupWindows {
public:
    void RunWelcomeDialog(CVantrelApp&) override {}
    bool CreateMainFrame(CVantrelApp&) override { return true; }
    void ShowSplash(CVantrelApp&) override {}
    void ShowMainWindow() override {}
    void ShowReleaseNotes() override {}
};

// Both choosers return m_path, which is empty until NewProject sets it; saving under another name
// gets an empty path.
class FixedDialogs : public ProjectFileDialogs {
public:
    std::string ChooseNewProject(const std::string&) override { return m_path; }
    std::string ChooseProjectToOpen(const std::string&) override { return m_path; }
    std::string ChooseProjectSaveAs(const std::string&) override { return {}; }
    std::string m_path;
};

// The settings folder is set before the application reads it.
std::unique_ptr<QTemporaryDir> MakeSettingsFolder()
{
    // QTemporaryDir deletes its folder when destroyed, so the caller has to hold the result as
    // long as the settings are needed. The variable set next applies to the whole process.
    auto folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", folder->path().toUtf8());
    return folder;
}

}  // namespace

// The member order matters. settings is built before app, so the environment is ready for the
// application's constructor; app is destroyed before the masks, dialogs, windows and sink it was
// handed.
struct DesignerSession::Parts {
    explicit Parts(const std::string& programDir)
        : settings(MakeSettingsFolder()), app((std::filesystem::path(programDir) / "vantrel").string())
    {
    }

    std::unique_ptr<QTemporaryDir> settings;
    RecordingSink sink;
    NoWindows windows;
    FixedDialogs dialogs;
    CMaskDocumentManager masks;
    CVantrelApp app;
    bool started = false;
};

DesignerSession::DesignerSession(const std::string& programDir)
{
    m_parts = std::make_unique<Parts>(programDir);
    // Installed ahead of InitInstance so that boxes raised during startup are recorded too.
    platform::InstallMessageSink(&m_parts->sink);
    m_parts->app.InstallProjectFileDialogs(&m_parts->dialogs);
    m_parts->app.InstallMaskDocuments(&m_parts->masks);
    m_parts->started = m_parts->app.InitInstance(m_parts->windows, {});
}

DesignerSession::~DesignerSession()
{
    // The sink stays installed through both closing steps and is withdrawn last, before m_parts
    // frees it.
    m_parts->masks.CloseAll();
    m_parts->app.ExitInstance();
    platform::InstallMessageSink(nullptr);
}

bool DesignerSession::Started() const
{
    return m_parts->started;
}

CVantrelApp& DesignerSession::App()
{
    return m_parts->app;
}

CProjectData& DesignerSession::Project()
{
    return m_parts->app.GetProjectData();
}

bool DesignerSession::NewProject(const std::string& projectDir, const std::string& fileName, std::string* error)
{
    // Joined without a separator: "/tmp/plant/" and "Press.prj" give "/tmp/plant/Press.prj", so
    // the folder must bring its own slash.
    m_parts->dialogs.m_path = projectDir + fileName;
    m_parts->app.OnProjectNew();
    // Success is read from the application's state after the command; error is written only on
    // failure and must then point to a string.
    if (m_parts->app.IsProjectOpen())
        return true;
    *error = "the new project " + projectDir + fileName + " could not be made";
    return false;
}

bool DesignerSession::OpenProject(const std::string& projectDir, const std::string& fileName, std::string* error)
{
    // Zero is the success code here, and an open project is required as well.
    if (m_parts->app.OpenProject(fileName, projectDir, false, false) == 0 && m_parts->app.IsProjectOpen())
        return true;
    *error = "the project " + projectDir + fileName + " could not be opened";
    return false;
}

bool DesignerSession::SaveProject(std::string* error)
{
    if (m_parts->app.OnProjectSave())
        return true;
    *error = "the project could not be saved";
    return false;
}

const std::vector<std::string>& DesignerSession::Messages() const
{
    // This is the live list: it grows with later boxes and ends with the session.
    return m_parts->sink.m_messages;
}
