// What the mask document does with its windows: scroll sizes, a new mask, saving under
// a name, and the active mask of the application.
#include <filesystem>

#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskFilePrompt.h"
#include "designer/editor/MaskViewLink.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMaskExtension = ".msk";

bool LiesInProjectFolder(const std::string& path)
{
    const std::string projectDir = GetModelContext().GetProjectDir();
    if (projectDir.empty())
        return false;
    const fs::path folder = fs::path(platform::WithTrailingSlash(projectDir)).parent_path();
    return platform::NamesEqualIgnoringCase(fs::path(path).parent_path().string(), folder.string());
}

std::string WithMaskExtension(std::string path)
{
    if (fs::path(path).extension().empty())
        path += kMaskExtension;
    return path;
}

}  // namespace

void CVantrelDoc::UpdateScrollSizes()
{
    const MaskPoint size{m_nWidth, m_nHeight};
    if (size == m_appliedSize)
        return;
    m_appliedSize = size;
    if (m_views)
        m_views->UpdateScrollSizes();
}

bool CVantrelDoc::OnNewDocument()
{
    MaskFilePrompt* prompt = GetMaskFilePrompt();
    if (!prompt)
        return false;
    const std::string projectDir = platform::WithTrailingSlash(GetModelContext().GetProjectDir());
    std::string path = prompt->ChooseNewMask(projectDir, LoadResString(33154));
    if (path.empty())
        return false;
    path = WithMaskExtension(path);
    if (const COnePanel* panel = GetModelContext().GetCurrentPanel()) {
        const CProjInfo& info = GetOpenProject().m_projInfo;
        panel->GetPanelResolution(&m_nWidth, &m_nHeight, info.m_resolutionWidth, info.m_resolutionHeight);
    }
    UpdateScrollSizes();
    // The mask file comes first: the mask directory reads the mode of a mask it lists.
    if (!DoSaveMask(path, true, true))
        return false;
    if (!LiesInProjectFolder(path))
        return true;
    const std::string name = GetMaskFileName();
    const unsigned style = platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion;
    if (MessageBoxById(33038, name, style) != platform::MessageResult::Yes)
        return true;
    CProjectData& project = GetOpenProject();
    if (project.AddMask(name))
        GetModelContext().SetProjectModified(true);
    project.MarkMaskOpen(name);
    UpdateFrameTitles(1);
    return true;
}

bool CVantrelDoc::DoSaveMask(const std::string& path, bool replace, bool maskTitle)
{
    std::string name = path.empty() ? m_pathName : path;
    if (name.empty()) {
        MaskFilePrompt* prompt = GetMaskFilePrompt();
        if (!prompt)
            return false;
        // A document without a path has no name to suggest; Save As and Save a Copy share
        // the mask's own title.
        (void)maskTitle;
        name = prompt->ChooseSaveName(std::string(), LoadResString(33064));
        if (name.empty())
            return false;
        name = WithMaskExtension(name);
    }
    // The save goes through a temporary file: a failed one leaves any old file whole and
    // nothing behind to delete.
    if (!OnSaveDocument(name))
        return false;
    if (replace) {
        m_pathName = name;
        UpdateFrameTitles(1);
    }
    return true;
}

bool CVantrelDoc::OnFileSaveAs()
{
    MaskFilePrompt* prompt = GetMaskFilePrompt();
    if (!prompt)
        return false;
    const std::string name = prompt->ChooseSaveName(m_pathName, LoadResString(33064));
    if (name.empty())
        return false;
    return SaveMaskAs(WithMaskExtension(name));
}

void CVantrelDoc::SaveAndClose()
{
    if (IsModified())
        OnSaveDocument(m_pathName);
    OnCloseDocument();
}

void CVantrelDoc::InvalidateObjectInViews(CDrawObj* object)
{
    if (m_views)
        m_views->InvalidateObject(object);
}

CVantrelDoc* GetActiveMaskDoc()
{
    const CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return nullptr;
    const auto* manager = dynamic_cast<const CMaskDocumentManager*>(&app->GetMaskDocuments());
    return manager ? manager->ActiveMaskDoc() : nullptr;
}
