#include <QPrinterInfo>
#include <filesystem>

#include "designer/app/AppFrame.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/PictureImport.h"
#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/TextColumnOrder.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PrjHelpFile.h"
#include "designer/model/ProjectSideFile.h"
#include "designer/model/Version.h"
#include "platform/Files.h"
#include "platform/RegistryRoot.h"
#include "platform/HelpViewer.h"

namespace {

// The mask documents of a designer without the mask editor: there are none.
MaskDocuments& NoMaskDocuments()
{
    static MaskDocuments none;
    return none;
}

// What the panel queries ask of the application: the active mask's size, the project's
// own resolution, whether its panel type was found, and the frame's panel type dialog.
class AppPanelQueries : public PanelQueryContext {
public:
    explicit AppPanelQueries(CVantrelApp& app) : m_app(app) {}
    bool GetActiveMaskSize(int* width, int* height) const override
    {
        return m_app.GetMaskDocuments().GetActiveMaskSize(width, height);
    }
    void GetProjectResolution(int* width, int* height) const override
    {
        const CProjInfo& info = m_app.GetProjectData().m_projInfo;
        *width = info.m_resolutionWidth;
        *height = info.m_resolutionHeight;
    }
    bool IsCurrentPanelTypeFound() const override
    {
        int found = PanelLookup::NotFound;
        m_app.GetCurrentPanel(&found);
        return found > PanelLookup::NotFound;
    }
    bool RunPanelTypeDialog() override { return m_app.RunPanelTypeDialogForLookup(); }
    bool ConfirmTransferDetails(const std::string& text) override
    {
        if (m_app.TransferDetails())
            return m_app.TransferDetails()(text);
        return PanelQueryContext::ConfirmTransferDetails(text);
    }

private:
    CVantrelApp& m_app;
};

}  // namespace

void CVantrelApp::InstallPanelQueries()
{
    m_panelQueries = std::make_unique<AppPanelQueries>(*this);
    SetPanelQueryContext(m_panelQueries.get());
}

MaskDocuments& CVantrelApp::GetMaskDocuments() const
{
    return m_maskDocuments ? *m_maskDocuments : NoMaskDocuments();
}

ReferenceScope CVantrelApp::GetReferenceScope()
{
    AppFrame* frame = m_frame;
    return ReferenceScope{m_project, GetMaskDocuments(), m_strProjectDir, m_referenceViewer,
                          [frame](int captionId) -> std::unique_ptr<platform::Progress> {
                              return frame ? frame->CreateProgress(captionId) : nullptr;
                          }};
}

void CVantrelApp::SetProjectModified(bool modified)
{
    if (modified && m_bProjectModified)
        return;
    m_bProjectModified = modified;
    // Without a project the title names none, and no mark goes into it.
    if (m_strProjectFile.empty())
        return;
    std::string title = GetTitle();
    if (modified) {
        // Whatever followed the file name (a document name) is dropped.
        size_t at = title.find(m_strProjectFile);
        std::string before = at == std::string::npos ? std::string() : title.substr(0, at);
        SetTitle(before + m_strProjectFile + "*");
        return;
    }
    RemoveModifiedMark();
}

// A title with a "*" is cut directly after the character that follows the file name;
// when the cut title still holds the "*", its last character goes.
void CVantrelApp::RemoveModifiedMark()
{
    std::string title = GetTitle();
    if (title.find('*') == std::string::npos)
        return;
    size_t at = title.find(m_strProjectFile);
    if (at != std::string::npos)
        title = title.substr(0, std::min(title.size(), at + m_strProjectFile.size() + 1));
    if (title.find('*') == std::string::npos)
        return;
    title.pop_back();
    SetTitle(title);
}

const COnePanel* CVantrelApp::GetCurrentPanel(int* foundState)
{
    if (foundState)
        *foundState = PanelLookup::NotFound;
    if (m_pCurrentPanel) {
        if (foundState)
            *foundState = PanelLookup::Found;
        return m_pCurrentPanel;
    }
    const auto& panels = m_plcSetup.GetPanels();
    if (panels.empty())
        return nullptr;
    int32_t& panelType = m_project.m_projInfo.m_panelType;
    auto& links = m_project.m_projInfo.m_links;
    int state = PanelLookup::NotFound;
    int index = FindPanelIndex(m_plcSetup, &panelType, &links, &state, true, true);
    if (state > PanelLookup::NotFound && index >= 0 && index < static_cast<int>(panels.size())) {
        if (foundState)
            *foundState = state == PanelLookup::Converted ? PanelLookup::Converted : PanelLookup::Found;
        m_pCurrentPanel = panels[static_cast<size_t>(index)].get();
        return m_pCurrentPanel;
    }
    // Not there: the default type stands in; the found state tells the caller so.
    panelType = CProjInfo::kDefaultPanelType;
    index = FindPanelIndex(m_plcSetup, &panelType, &links, nullptr, false, true);
    if (index < 0 || index >= static_cast<int>(panels.size()))
        index = 0;
    m_pCurrentPanel = panels[static_cast<size_t>(index)].get();
    return m_pCurrentPanel;
}

const COnePanel* CVantrelApp::GetCurrentPanel() const
{
    return const_cast<CVantrelApp*>(this)->GetCurrentPanel(nullptr);
}

// The check of a project being loaded: its own type number and connections, not the open
// project's.
int CVantrelApp::CheckPanelType(int32_t& panelType, std::vector<std::unique_ptr<COneLink>>& links) const
{
    const auto& panels = m_plcSetup.GetPanels();
    if (panels.empty())
        return PanelLookup::Found;
    // A panel type dialog asked for here works on this project's type, not the open one's.
    CProjectData standIn;
    standIn.m_projInfo.m_panelType = panelType;
    for (const auto& link : links)
        if (link)
            standIn.m_projInfo.m_links.push_back(std::make_unique<COneLink>(*link));
    m_panelCheck = &standIn;
    m_checkedPanelType = &panelType;
    int state = PanelLookup::NotFound;
    int index = FindPanelIndex(m_plcSetup, &panelType, &links, &state, true, true);
    m_panelCheck = nullptr;
    m_checkedPanelType = nullptr;
    if (state == PanelLookup::NotFound || index < 0 || index >= static_cast<int>(panels.size()))
        return PanelLookup::NotFound;
    return state;
}

bool CVantrelApp::RunPanelTypeDialogForLookup()
{
    if (!m_frame || !m_frame->RunPanelTypeDialog())
        return false;
    if (m_panelCheck && m_checkedPanelType)
        *m_checkedPanelType = m_panelCheck->m_projInfo.m_panelType;
    return true;
}

void CVantrelApp::ReloadLanguageTexts(int previousLanguage)
{
    if (previousLanguage != m_nEditLanguage) {
        // Texts of the previous language that were not saved are dropped.
        auto& lists = m_project.m_textLists;
        for (auto& list : lists)
            list.clear();
        int code = CompareVersion(m_project.m_version, CVersion{CProjectData::kCurrentMajor, CProjectData::kCurrentMinor});
        LoadEditedLanguageTexts(code, m_strProjectDir, m_strProjectFile, m_nEditLanguage, lists[0], lists[1],
                                lists[2], m_project.m_textListCounts);
        ShowLanguageInStatusBar();
    }
    GetMaskDocuments().UpdateMaskViews(2, false);
}

void CVantrelApp::SetZoom(double zoom)
{
    m_dZoom = zoom;
    GetMaskDocuments().UpdateMaskViews(0, true);
}

void CVantrelApp::ShowObjectStatus(int left, int top, int right, int bottom, bool show, int kind)
{
    if (!m_frame)
        return;
    std::string position;
    std::string size;
    if (show)
        FormatObjectPosition(&position, &size, left, top, right, bottom, kind);
    m_frame->SetStatusPane(1, position);
    m_frame->SetStatusPane(2, size);
}

bool CVantrelApp::SetPrinterPaper(int orientation, int colorMode)
{
    m_reportPrinter.SetPrinterPaper(orientation, colorMode);
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

namespace {

// The mask editor is a later part of the designer; until it is installed the user learns
// why a mask does not open instead of seeing nothing happen.
void ReportNoMaskEditor(const std::string& maskFile)
{
    // text numbers: 42301
    MessageBoxById(42301, maskFile, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
}

}  // namespace

int CVantrelApp::OpenMaskByName(const std::string& path, bool limit)
{
    // The open-document limit of the old 16-bit system family never applies here.
    (void)limit;
    if (!m_maskDocuments) {
        ReportNoMaskEditor(path);
        return 1;
    }
    return m_maskDocuments->OpenMaskFile(path) ? 0 : 1;
}

bool CVantrelApp::GetMaskDocumentMode(const CMaskData& entry, int* mode)
{
    if (!m_maskDocuments) {
        ReportNoMaskEditor(entry.m_fileName);
        return false;
    }
    bool openedHere = false;
    MaskDocument* document = m_maskDocuments->GetMaskDocument(entry, m_strProjectDir, &openedHere);
    if (!document)
        return false;
    *mode = document->GetMaskMode();
    if (openedHere)
        document->Close();
    return true;
}

int CVantrelApp::UpdateProjectSideFile(int selector)
{
    if (!IsProjectOpen())
        return 0;
    // A missing or damaged side file is written anew from what the project holds now.
    CPrjHelpFile record;
    SerializeProjectSideFile(m_strProjectDir, m_strProjectFile, false, record);
    if (selector == 0) {
        record.SetEntries(m_project.m_masks);
    } else {
        double memoryTotal = 0.0;
        double sampleTotal = 0.0;
        GetCurveArchiveTotals(&memoryTotal, &sampleTotal);
        record.SetTotals(memoryTotal, sampleTotal);
    }
    if (SerializeProjectSideFile(m_strProjectDir, m_strProjectFile, true, record) == 1)
        return 1;
    MessageBoxById(120, platform::ResolvePathOrKeep(ProjectSideFilePath(m_strProjectDir, m_strProjectFile)),
                   platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    return 0;
}

void CVantrelApp::WinHelp(unsigned data, unsigned command)
{
    // The help document is one page with its own contents and index: a context call goes
    // to the topic's anchor on it, the contents call (3), which the finder (11) replaces,
    // and every other call to its top.
    constexpr unsigned kHelpContext = 1;
    ShowHelpFile(m_strHelpFile, command == kHelpContext && data != 0 ? platform::HelpTopicAnchor(data) : "");
}

bool CVantrelApp::ShowHelpFile(const std::string& path, const std::string& anchor)
{
    std::string page;
    if (!FindFileByPattern(path, &page, false, true)) {
        MessageBoxById(107, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    if (platform::ShowHelpPage(page, anchor))
        return true;
    // A page that is there but that neither the desktop nor a help window could show.
    MessageBoxById(47580, page, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    return false;
}

bool CVantrelApp::OnUpdateMaskInfo() const
{
    return GetMaskDocuments().HasActiveMask();
}

bool CVantrelApp::IsSheetCommandAvailable(int commandId) const
{
    if (commandId == 32905 && m_languageSheet)
        return IsProjectOpen();
    // The options are the designer's own settings: they need no project.
    if (commandId == 32790)
        return m_sheets && m_sheets->IsAvailable(commandId);
    return IsProjectOpen() && m_sheets && m_sheets->IsAvailable(commandId);
}

bool CVantrelApp::SaveBeforeProjectRun()
{
    if (!SaveAllModified())
        return false;
    if (!IsProjectModified())
        return true;
    const int answer = MessageBoxById(33028, "", platform::MessageStyle::YesNoCancel);
    if (answer == platform::MessageResult::Cancel)
        return false;
    return answer != platform::MessageResult::Yes || OnProjectSave();
}

void CVantrelApp::OnProjectNotes()
{
    if (IsSheetCommandAvailable(32796))
        m_sheets->RunProjectNotes();
}

void CVantrelApp::OnMaskFiles()
{
    if (IsSheetCommandAvailable(32854))
        m_sheets->RunMaskFiles();
}

void CVantrelApp::OnProjectInfo()
{
    if (!IsSheetCommandAvailable(32807))
        return;
    std::vector<std::string> removed;
    m_sheets->RebuildTagUsage(&removed);
    if (!removed.empty()) {
        std::string names;
        for (const std::string& name : removed)
            names += (names.empty() ? "" : ", ") + name;
        MessageBoxById(986, names, platform::MessageStyle::Ok);
    }
    m_sheets->RunProjectInfo();
}

void CVantrelApp::OnProjectSettings()
{
    if (!IsSheetCommandAvailable(32882))
        return;
    // The pages mark the project modified as they change it: a sheet closed without a
    // change leaves it unmodified.
    m_sheets->RunPanelSettings();
    GetMaskDocuments().UpdateMaskViews(0, false);
}

std::string CVantrelApp::RunDataBlockSheet(const std::string& name)
{
    if (!m_sheets)
        return name;
    bool changed = false;
    std::string chosen = m_sheets->RunDataBlockSheet(name, &changed);
    if (changed) {
        SetProjectModified(true);
        GetMaskDocuments().UpdateMaskViews(0, false);
    }
    return chosen;
}

void CVantrelApp::OnPasswords()
{
    if (!IsSheetCommandAvailable(32931))
        return;
    // The pages mark the project modified as they change it: a sheet closed without a
    // change leaves it unmodified.
    m_sheets->RunPasswords();
    GetMaskDocuments().UpdateMaskViews(0, false);
}

void CVantrelApp::OnOptions()
{
    if (IsSheetCommandAvailable(32790))
        m_sheets->RunOptions();
}

void CVantrelApp::OnEditorSettings()
{
    if (!IsSheetCommandAvailable(32856) || !m_sheets->RunEditorSettings())
        return;
    CreateGridPen(m_penGrid, m_project.m_projInfo);
    GetMaskDocuments().UpdateMaskViews(0, false);
}

void CVantrelApp::OnPalette()
{
    if (IsSheetCommandAvailable(32869))
        m_sheets->RunPalette();
}

void CVantrelApp::OnProjectDocumentation()
{
    // Printing only reads the project; masks opened for it are closed again unchanged.
    if (IsSheetCommandAvailable(32941))
        m_sheets->RunProjectDocumentation();
}

void CVantrelApp::OnPrintForms()
{
    if (IsSheetCommandAvailable(32908) && m_sheets->RunPrintForms())
        SetProjectModified(true);
}

void CVantrelApp::OnLanguages()
{
    if (!IsSheetCommandAvailable(32905))
        return;
    int previous = m_nEditLanguage;
    // The sheet may change the edited language, whose unsaved texts a failed save would lose.
    if (m_bProjectModified &&
        MessageBoxById(33028, std::string(), platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) ==
            platform::MessageResult::Yes &&
        !OnProjectSave())
        return;
    if (m_languageSheet)
        m_languageSheet();
    else
        m_sheets->RunLanguages();
    ReloadLanguageTexts(previous);
    AdjustTextColumnOrder();
}

std::string CVantrelApp::UserLanguageTablePath()
{
    const std::filesystem::path folder =
        platform::RegistryRoot::DefaultConfigFolder() / platform::SettingNames::Company;
    return (folder / CLanguageData::kProgramTableName).string();
}

void CVantrelApp::AdjustTextColumnOrder()
{
    const bool enhanced = (m_languages.m_options & CLanguageData::kEnhancedSettings) != 0;
    m_nTextListDisplay = CTextColumnOrder::FromShared(m_nTextListDisplay).AdjustedToLanguageMode(enhanced).ToShared();
}

void CVantrelApp::OnFileOpen()
{
    if (!IsProjectOpen() || !m_fileDialogs)
        return;
    const std::string start = m_strMaskFileDir.empty() ? m_strProjectDir : m_strMaskFileDir;
    for (const std::string& path : m_fileDialogs->ChooseMasksToOpen(start))
        OpenMaskByName(path, false);
}

void CVantrelApp::OnFileNew()
{
    if (!IsProjectOpen())
        return;
    if (!m_maskDocuments) {
        // text numbers: 45900
        MessageBoxById(45900, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    MakeCurrentFolder(m_strProjectDir);
    m_maskDocuments->NewMask();
}

int CVantrelApp::LocateTagDataType(const std::string& name) const
{
    return m_project.LocateTagDataType(name);
}

void CVantrelApp::RefreshMaskTree()
{
    if (m_frame)
        m_frame->RefreshMaskTree();
}

std::string CVantrelApp::GetPictureExtension() const
{
    return ::GetPictureExtension();
}

void CVantrelApp::GetCurveArchiveTotals(double* memoryTotal, double* sampleTotal) const
{
    m_project.GetCurveArchiveTotals(memoryTotal, sampleTotal);
}

bool CVantrelApp::GetDataBlockTagNames(const std::string& blockName, std::vector<std::string>* tagNames) const
{
    return m_project.GetDataBlockTagNames(blockName, tagNames);
}

bool CVantrelApp::SetGraphBlockOptionBits(const std::string& blockName, uint32_t bits, bool set)
{
    return m_project.SetGraphBlockOptionBits(blockName, bits, set);
}

bool CVantrelApp::GetFunctionParameterText(int category, int number, const std::string& parameterText1,
                                           const std::string& parameterText2, std::string* displayText) const
{
    displayText->clear();
    const COneFunc* function = m_funcs.FindFunction(category, number);
    if (!function)
        return false;
    return function->GetParameterText(parameterText1, parameterText2, *displayText, m_funcs) == 1;
}

void CVantrelApp::WarningBeep()
{
    if (m_warningBeep)
        m_warningBeep();
}
