#include <filesystem>
#include <system_error>

#include "designer/app/AppFrame.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/PaletteFile.h"
#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/RememberedQuestion.h"
#include "designer/app/StaleSaveFiles.h"
#include "designer/app/RunningProgramCheck.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/ProjectFile.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/InstanceLookup.h"

namespace {

constexpr int kDefaultPlcId = 42;
constexpr int kFirstRecentFileCommand = 57616;
constexpr const char* kProjectExtension = "prj";
constexpr const char* kLanguageTableExtension = "lng";
constexpr const char* kImageFolder = "image/";
constexpr int kLanguageCount = 100;
constexpr int kUnitSetNameCount = 11;

namespace MessageResult = platform::MessageResult;
namespace MessageStyle = platform::MessageStyle;

// The palette chooser while none is installed: the choice is cancelled.
class NoPaletteChooser : public PaletteFileChooser {
public:
    std::string ChoosePaletteFile(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override
    {
        return {};
    }
};

enum class CopyOutcome { Done, Ignored, Aborted };

// One copy of the project copies; a failure asks 33029 with Abort, Retry and Ignore.
CopyOutcome CopyWithRetry(const std::string& source, const std::string& target)
{
    for (;;) {
        if (CopyFileChecked(source, target, false, false, nullptr, false))
            return CopyOutcome::Done;
        int answer = MessageBoxById(33029, {source, target}, MessageStyle::AbortRetryIgnore | MessageStyle::IconError);
        if (answer == MessageResult::Abort)
            return CopyOutcome::Aborted;
        if (answer != MessageResult::Retry)
            return CopyOutcome::Ignored;
    }
}

// Whether the mask has an open document (one opened just to find out is closed again).
bool IsMaskOpen(MaskDocuments& documents, const CMaskData& entry, const std::string& folder)
{
    bool openedHere = false;
    MaskDocument* document = documents.GetMaskDocument(entry, folder, &openedHere);
    if (document && openedHere)
        document->Close();
    return document && !openedHere;
}

// A stored name that leaves its folder names no file of the project: it is refused like a
// missing file.
void ReportRefusedName(const std::string& stored)
{
    MessageBoxById(107, platform::FromStoredName(stored), MessageStyle::IconError);
}

bool SameFolder(const std::string& first, const std::string& second)
{
    return platform::NamesEqualIgnoringCase(first, second) || platform::IsSameFile(first, second);
}

// The folder of a chosen path, absolute and ending with "/".
std::string FolderOf(const std::string& path)
{
    std::string folder = GetDirectoryPart(path);
    return platform::WithTrailingSlash(platform::AbsolutePath(folder.empty() ? std::string(".") : folder));
}

int ProjectVersionCode(const CProjectData& project)
{
    return CompareVersion(project.m_version, CProjectData::kCurrentMajor, CProjectData::kCurrentMinor);
}

}  // namespace

std::string CVantrelApp::GetTitle() const
{
    return m_frame ? m_frame->GetTitle() : m_strTitle;
}

void CVantrelApp::SetTitle(const std::string& title)
{
    m_strTitle = title;
    if (m_frame)
        m_frame->SetTitle(title);
}

std::string CVantrelApp::ApplicationTitle() const
{
    return LoadResString(57344);
}

void CVantrelApp::ShowLanguageInStatusBar()
{
    if (m_frame)
        m_frame->SetStatusPane(3, m_languages.GetLanguageName(m_nEditLanguage));
}

void CVantrelApp::MakeCurrentFolder(const std::string& folder)
{
    if (!folder.empty())
        m_strCurrentDir = platform::WithTrailingSlash(folder);
}

std::string CVantrelApp::ProjectDialogStart() const
{
    return m_strDefaultProjectDir.empty() ? m_strCurrentDir : platform::WithTrailingSlash(m_strDefaultProjectDir);
}

void CVantrelApp::OnProjectNew()
{
    // A close that could not save keeps the project; nothing is built on top of it.
    if (!OnProjectClose())
        return;
    MakeCurrentFolder(m_strDefaultProjectDir);
    if (!m_fileDialogs)
        return;
    std::string path = m_fileDialogs->ChooseNewProject(ProjectDialogStart());
    if (path.empty())
        return;
    if (GetExtension(GetFileNamePart(path)).empty())
        path += std::string(".") + kProjectExtension;
    // The spelling stays as chosen: a folder is never lower-cased.
    m_strProjectFile = GetFileNamePart(path);
    m_strProjectDir = FolderOf(path);
    const std::string full = m_strProjectDir + m_strProjectFile;
    if (platform::FileExists(full) &&
        MessageBoxById(112, platform::ResolvePathOrKeep(full), MessageStyle::YesNo | MessageStyle::IconQuestion) !=
            MessageResult::Yes) {
        m_strProjectFile.clear();
        m_strProjectDir.clear();
        return;
    }
    CreateProject();
}

void CVantrelApp::AddDefaultLink()
{
    auto link = std::make_unique<COneLink>();
    link->m_plcId = kDefaultPlcId;
    // Without PLC 42 the first PLC gives the defaults (after 33044); the id stays 42.
    if (const COnePlc* plc = m_plcSetup.FindPlcById(kDefaultPlcId, 0))
        plc->ApplyDefaultParams(*link);
    m_project.m_projInfo.m_links.push_back(std::move(link));
}

// The palette file from the source folder into the project folder. An existing different
// file is kept after No on 112; an equal one is kept without a question, unless every
// existing file is to be asked about.
void CVantrelApp::CopyPaletteIntoProject(const std::string& sourceDir, bool askForEveryExisting)
{
    const std::string name = BarePaletteFileName(m_project.m_paletteFile);
    if (name.empty())
        return;
    const std::string source = platform::ResolvePathOrKeep(sourceDir + name);
    const std::string target = platform::ResolvePathForWriting(m_strProjectDir + name);
    if (platform::FileExists(target)) {
        if (!askForEveryExisting && FilesEqual(source, target))
            return;
        if (MessageBoxById(112, target, MessageStyle::YesNo | MessageStyle::IconQuestion) != MessageResult::Yes)
            return;
    }
    CopyFileChecked(source, target, false, true, nullptr, false);
}

void CVantrelApp::CreateProject()
{
    const std::string title = GetTitle();
    AddDefaultLink();
    const bool panelChosen = m_frame && m_frame->RunPanelTypeDialog();
    CProjInfo& info = m_project.m_projInfo;
    // The defaults below must not take back what the user chose in the dialog.
    const std::array<int32_t, 4> chosen = {info.m_memorySizeChoice, info.m_memorySize, info.m_resolutionWidth,
                                           info.m_resolutionHeight};
    const COnePanel* panel = GetCurrentPanel();
    m_project.m_paletteFile = panel ? panel->m_paletteFile : std::string(kDefaultPaletteFile);
    // A project asked for at a place that no longer exists gets its folder first.
    platform::EnsureFolder(m_strProjectDir);
    CopyPaletteIntoProject(m_strProgramDir, false);
    const std::string palettePath =
        platform::ResolvePathOrKeep(m_strProjectDir + BarePaletteFileName(m_project.m_paletteFile));
    if (!LoadPaletteFile(palettePath, m_palette)) {
        m_strProjectFile.clear();
        m_strShortProjectName.clear();
        m_strProjectDir.clear();
        m_project.m_paletteFile.clear();
        m_project.m_projInfo.m_links.clear();
        SetTitle(title);
        return;
    }
    info.SetDefaults(false);
    if (panelChosen) {
        info.m_memorySizeChoice = chosen[0];
        info.m_memorySize = chosen[1];
        info.m_resolutionWidth = chosen[2];
        info.m_resolutionHeight = chosen[3];
    }
    platform::EnsureFolder(m_strProjectDir + kImageFolder);
    MakeCurrentFolder(m_strProjectDir);
    SetTitle(title + " - " + m_strProjectFile);
    AddToRecentFileList(m_strProjectDir + m_strProjectFile);
    SetNewProjectTexts();
    try {
        // The user's default table first; reading falls back to the program folder's.
        m_languages.LoadLanguages(UserLanguageTablePath());
    } catch (const platform::ArchiveError&) {
        MessageBoxById(16101, m_strProgramDir + CLanguageData::kProgramTableName, MessageStyle::Ok | MessageStyle::IconError);
        m_languages.NormalizeCount(true);
    }
    ShowLanguageInStatusBar();
    AdjustTextColumnOrder();
    m_strMaskFileDir = m_strProjectDir;
    m_strImageDir = m_strProjectDir + kImageFolder;
    // A new project is open: its compiled output goes where an opened one's would.
    m_strOutputDir = m_strProjectDir + platform::WithoutExtension(m_strProjectFile) + "/appl/";
    m_strLastProject = m_strProjectDir + m_strProjectFile;
    m_strShortProjectName.clear();
    SetCurrentPanelCache(nullptr);
    // The panel type dialog may have marked the project before its title was set; the
    // title set since then carries no mark yet.
    m_bProjectModified = false;
    SetProjectModified(true);
    if (m_frame)
        m_frame->UpdateCommands();
}

// Unit set names, one empty text per list and the limit presets 0 to 4.
void CVantrelApp::SetNewProjectTexts()
{
    m_project.m_unitSetNames.clear();
    for (int i = 0; i < kUnitSetNameCount; ++i)
        m_project.m_unitSetNames.push_back(LoadResString(33057) + std::to_string(i));
    m_project.m_unitSetNames[0] = LoadResString(33056);
    for (auto& list : m_project.m_textLists) {
        list.clear();
        list.push_back(std::make_unique<COneText>(std::string(), 0, 0));
    }
    long long step = 10;
    for (int preset = 0; preset < 5; ++preset, step *= 10) {
        COneLimitGroup& group = m_project.m_limitPresets[static_cast<size_t>(preset)];
        group.m_maximum = std::to_string(10 * step);
        group.m_upperLimit = std::to_string(9 * step);
        group.m_preset = std::to_string(5 * step);
        group.m_lowerLimit = std::to_string(step);
        group.m_minimum.clear();
    }
}

void CVantrelApp::OnProjectOpen()
{
    MakeCurrentFolder(m_strDefaultProjectDir);
    if (!m_fileDialogs)
        return;
    const std::string path = m_fileDialogs->ChooseProjectToOpen(ProjectDialogStart());
    if (path.empty())
        return;
    if (IsProjectOpen() && !OnProjectClose())
        return;
    OpenProject(GetFileNamePart(path), FolderOf(path), true, true);
}

void CVantrelApp::OpenProjectPath(const std::string& folder)
{
    const std::string remembered = m_strDefaultProjectDir;
    m_strDefaultProjectDir = folder;
    OnProjectOpen();
    m_strDefaultProjectDir = remembered;
}

// The project is read into a project of its own first: a file that cannot be read, is
// damaged, newer, or of a refused panel type leaves whatever project was open as it was.
int CVantrelApp::OpenProject(const std::string& fileName, const std::string& folderGiven, bool reopenMasks,
                             bool remember)
{
    m_nLoadState = CProjectData::kLoadStateRefused;
    std::string folder = platform::WithTrailingSlash(platform::AbsolutePath(folderGiven.empty() ? "." : folderGiven));
    const std::string path = folder + fileName;
    const std::string found = platform::ResolvePath(path);
    // Only a name with nothing behind it (or a link to nothing) is offered to be created; a
    // folder, FIFO or device there, or one that cannot be looked at, is refused as unreadable
    // below, and nothing is written.
    std::error_code unknown;
    if (found.empty() || (!std::filesystem::exists(found, unknown) && !unknown)) {
        if (MessageBoxById(33098, path, MessageStyle::YesNo | MessageStyle::IconWarning) != MessageResult::Yes)
            return 1;
        m_strProjectFile = fileName;
        m_strProjectDir = folder;
        CreateProject();
        return 0;
    }
    // A file that is there but cannot be read is never offered to be created anew.
    platform::FileReadResult bytes = platform::ReadFileBytes(found);
    if (!bytes.ok) {
        MessageBoxById(107, found, MessageStyle::Ok | MessageStyle::IconError);
        return 1;
    }
    const std::string file = GetFileNamePart(found);
    folder = GetDirectoryPart(found);
    // The workshop may be editing this project's texts; the engineer decides.
    if (IsProjectShownBy(platform::instance::WorkshopClass, "vantrel workshop - ", file) &&
        MessageBoxById(46341, file, MessageStyle::YesNo | MessageStyle::IconQuestion) != MessageResult::Yes)
        return 1;

    // What the open replaces, kept until the file is read.
    const std::string oldFile = m_strProjectFile;
    const std::string oldDir = m_strProjectDir;
    const std::string oldTitle = GetTitle();
    const COnePanel* oldPanel = m_pCurrentPanel;
    const bool oldModified = m_bProjectModified;
    const int oldLanguage = m_nEditLanguage;

    m_strProjectDir = folder;
    m_strProjectFile = file;
    m_bProjectModified = false;
    SetCurrentPanelCache(nullptr);
    SetTitle(oldTitle + " - " + file);
    m_nEditLanguage = 0;

    CProjectData loaded;
    auto& lists = loaded.m_textLists;
    if (LoadLanguageTexts(0, folder, file, 0, lists[0], lists[1], lists[2]) == 1) {
        MarkTextListsInLine(loaded.m_textListCounts, lists[0], lists[1], lists[2]);
        std::string error;
        if (LoadProjectBytes(loaded, bytes.bytes, folder, file, &error) == -1) {
            MessageBoxById(16101, found, MessageStyle::Ok | MessageStyle::IconError);
            m_nLoadState = CProjectData::kLoadStateRefused;
        }
    }
    if (m_nLoadState != 0 && m_nLoadState != 3 && m_nLoadState != CProjectData::kLoadStateConverted) {
        const int state = m_nLoadState;
        m_strProjectFile = oldFile;
        m_strProjectDir = oldDir;
        m_pCurrentPanel = oldPanel;
        m_bProjectModified = oldModified;
        m_nEditLanguage = oldLanguage;
        SetTitle(oldFile.empty() ? ApplicationTitle() : oldTitle);
        return state;
    }
    const bool sortedAfterLoad = m_bProjectModified;
    m_project = std::move(loaded);
    m_bProjectModified = sortedAfterLoad;
    m_strShortProjectName.clear();
    MakeCurrentFolder(folder);
    return FinishOpenProject(reopenMasks, remember);
}

int CVantrelApp::FinishOpenProject(bool reopenMasks, bool remember)
{
    const std::string& folder = m_strProjectDir;
    m_strMaskFileDir = folder;
    m_strImageDir = folder + kImageFolder;
    if (remember)
        m_strLastProject = folder + m_strProjectFile;

    NoPaletteChooser noChooser;
    PaletteFileChooser& chooser = m_paletteChooser ? *m_paletteChooser : noChooser;
    std::string currentName = m_project.m_paletteFile;
    if (!SelectPaletteFile(false, m_palette, m_project.m_paletteFile, true, &currentName, {folder, m_strProgramDir},
                           chooser)) {
        m_project.Clear(true);
        m_strProjectDir.clear();
        m_strProjectFile.clear();
        m_bProjectModified = false;
        SetCurrentPanelCache(nullptr);
        SetTitle(ApplicationTitle());
        return 1;
    }
    // Only an open that goes on touches the disk: a refused one leaves the folder as it was.
    platform::EnsureFolder(folder + kImageFolder);
    RemoveStaleSaveTemporaries(folder);

    const std::string tablePath = folder + platform::WithoutExtension(m_strProjectFile) + "." + kLanguageTableExtension;
    try {
        m_languages.LoadLanguages(tablePath);
    } catch (const platform::ArchiveError&) {
        MessageBoxById(16101, platform::ResolvePathOrKeep(tablePath), MessageStyle::Ok | MessageStyle::IconError);
        try {
            m_languages.LoadLanguages(m_strProgramDir + CLanguageData::kProgramTableName);
        } catch (const platform::ArchiveError&) {
            m_languages.NormalizeCount(true);
        }
    }
    ShowLanguageInStatusBar();
    AdjustTextColumnOrder();
    if (remember)
        AddToRecentFileList(folder + m_strProjectFile);
    CreateGridPen(m_penGrid, m_project.m_projInfo);
    GetMaskDocuments().RestoreOpenMasks(reopenMasks);
    RefreshMaskTree();
    if (m_frame)
        m_frame->UpdateCommands();

    m_strOutputDir = platform::FormatText("%s%s/%s", {folder, platform::WithoutExtension(m_strProjectFile), "appl/"});
    // Saving sets the load state again, so the state of this load is kept here.
    const int loadState = m_nLoadState;
    if (loadState == 3 || loadState == CProjectData::kLoadStateConverted) {
        const int answer = MessageBoxById(898, std::string(), MessageStyle::YesNoCancel | MessageStyle::IconQuestion);
        if (answer == MessageResult::Cancel) {
            SaveCloseProject(true, false, false);
            SetTitle(ApplicationTitle());
            return 2;
        }
        // A failed save keeps the converted project marked for the next save, and the
        // masks stay in their old format beside the old project file.
        if (answer == MessageResult::Yes && !SaveCloseProject(false, true, false)) {
            SetProjectModified(true);
            return 0;
        }
        if (answer == MessageResult::Yes)
            ResaveAllMasks();
    }
    SetProjectModified(loadState == 3);
    return 0;
}

int CVantrelApp::ResaveAllMasks()
{
    MaskDocuments& documents = GetMaskDocuments();
    for (const auto& entry : m_project.m_masks) {
        const std::string path = platform::StoredNamePath(m_strProjectDir, entry->m_fileName);
        if (path.empty()) {
            ReportRefusedName(entry->m_fileName);
            continue;
        }
        bool openedHere = false;
        MaskDocument* document = documents.GetMaskDocument(*entry, m_strProjectDir, &openedHere);
        if (!document)
            continue;
        document->SaveToPath(path);
        if (openedHere)
            document->Close();
    }
    return 1;
}

bool CVantrelApp::OnProjectSave()
{
    const bool projectSaved = SaveCloseProject(false, true, false);
    return SaveAllModified() && projectSaved;
}

bool CVantrelApp::OnProjectClose()
{
    if (m_frame)
        m_frame->CloseModelessWindows();
    // A mask or project that could not be saved stays open, so its work is not lost.
    if (!SaveAllModified())
        return false;
    bool save = false;
    if (IsProjectOpen() && m_bProjectModified)
        save = MessageBoxById(33028, m_strProjectFile, MessageStyle::YesNo | MessageStyle::IconQuestion) ==
               MessageResult::Yes;
    return SaveCloseProject(true, save, false);
}

// The project file, the language texts of all languages and the language table. A file
// that cannot be written shows 120 with its path and stops the save, the old file whole.
bool CVantrelApp::SaveProjectFiles()
{
    m_project.MarkMaskClosed(std::string());
    for (MaskDocument* document : GetMaskDocuments().OpenDocuments())
        m_project.MarkMaskOpen(document->GetMaskFileName());
    const std::string path = platform::ResolvePathForWriting(m_strProjectDir + m_strProjectFile);
    std::string error;
    if (SaveProjectFile(m_project, path, &error) != 0) {
        MessageBoxById(120, path, MessageStyle::Ok | MessageStyle::IconError);
        return false;
    }
    auto& lists = m_project.m_textLists;
    // Texts that were not written (the reader said why) keep the modified mark, so the
    // close still asks about them.
    const bool textsSaved =
        SyncLanguageTexts(ProjectVersionCode(m_project), m_strProjectDir, m_strProjectFile, m_nEditLanguage,
                          lists[0], lists[1], lists[2], m_project.m_textListCounts, m_project.m_renumberFlag,
                          &m_project.m_changedTextNumbers) != 0;
    const std::string table = platform::ResolvePathForWriting(platform::FormatText(
        "%s%s.%s", {m_strProjectDir, platform::WithoutExtension(m_strProjectFile), kLanguageTableExtension}));
    if (!m_languages.SaveLanguages(table)) {
        MessageBoxById(120, table, MessageStyle::Ok | MessageStyle::IconError);
        return false;
    }
    if (!textsSaved)
        return false;
    RemoveModifiedMark();
    return true;
}

void CVantrelApp::CloseProjectState()
{
    if (m_frame)
        m_frame->ClearMaskTree();
    // The last object's figures belong to the closed project's masks.
    ShowObjectStatus(0, 0, 0, 0, false, 0);
    m_project.Clear(true);
    GetMaskDocuments().CloseAll();
    m_strProjectFile.clear();
    m_strProjectDir.clear();
    m_strOutputDir.clear();
    m_nEditLanguage = 0;
    m_project.m_paletteFile.clear();
    m_project.m_version = CVersion{CProjectData::kCurrentMajor, CProjectData::kCurrentMinor};
    m_languages.RemoveAll();
    SetCurrentPanelCache(nullptr);
}

bool CVantrelApp::SaveCloseProject(bool close, bool save, bool keepTitle)
{
    if (save && !SaveProjectFiles())
        return false;
    if (close || keepTitle) {
        std::string title = ApplicationTitle();
        if (keepTitle)
            title += " - " + m_strProjectFile;
        SetTitle(title);
    }
    if (close)
        CloseProjectState();
    SetProjectModified(false);
    MakeCurrentFolder(m_strDefaultProjectDir);
    if (m_frame)
        m_frame->UpdateCommands();
    return true;
}

bool CVantrelApp::SaveAllModified()
{
    platform::Question question;
    question.caption = LoadResString(636);
    int remembered = platform::QuestionAnswer::No;
    for (MaskDocument* document : GetMaskDocuments().OpenDocuments()) {
        // A single yes applies to one mask only.
        if (remembered == platform::QuestionAnswer::Yes)
            remembered = platform::QuestionAnswer::No;
        if (!document->IsModified() && !document->IsConverted())
            continue;
        question.text = FormatResString(444, {document->GetMaskFileName()});
        const int answer = AskRemembered(question, remembered);
        if (answer == platform::QuestionAnswer::NoToAll)
            return true;
        if ((answer == platform::QuestionAnswer::Yes || answer == platform::QuestionAnswer::YesToAll) &&
            !document->Save())
            return false;
    }
    return true;
}

void CVantrelApp::OnProjectSaveAs()
{
    if (!m_fileDialogs || !IsProjectOpen())
        return;
    std::string path = m_fileDialogs->ChooseProjectSaveAs(m_strProjectDir);
    if (path.empty())
        return;
    if (GetExtension(GetFileNamePart(path)).empty())
        path += std::string(".") + kProjectExtension;
    const std::string oldFile = m_strProjectFile;
    const std::string oldDir = m_strProjectDir;
    m_strProjectFile = GetFileNamePart(path);
    m_strProjectDir = FolderOf(path);
    if (!SaveAsSteps(oldFile, oldDir)) {
        MessageBoxById(434, {m_strProjectFile, m_strProjectDir}, MessageStyle::Ok);
        m_strProjectFile = oldFile;
        m_strProjectDir = oldDir;
    }
}

bool CVantrelApp::SaveAsSteps(const std::string& oldFile, const std::string& oldDir)
{
    auto& lists = m_project.m_textLists;
    if (SaveLanguageTexts(ProjectVersionCode(m_project), m_strProjectDir, m_strProjectFile, m_nEditLanguage,
                          lists[0], lists[1], lists[2]) != 1)
        return false;
    if (!CopyLanguageTextFiles(oldDir, oldFile, m_nEditLanguage))
        return false;
    platform::EnsureFolder(m_strProjectDir + kImageFolder);
    if (!CopyProjectMasks(oldDir))
        return false;
    if (!SaveCloseProject(false, true, true))
        return false;
    GetMaskDocuments().CloseAll();
    // The language table was just written from memory; the old one is not copied over it.
    const bool otherFolder = !SameFolder(oldDir, m_strProjectDir);
    if (otherFolder && !CopyReferencedBitmaps(oldDir))
        return false;
    MakeCurrentFolder(m_strProjectDir);
    if (otherFolder)
        CopyPaletteIntoProject(oldDir, true);
    const std::string file = m_strProjectFile;
    const std::string folder = m_strProjectDir;
    SaveCloseProject(true, false, false);
    OpenProject(file, folder, true, true);
    return true;
}

bool CVantrelApp::CopyLanguageTextFiles(const std::string& oldDir, const std::string& oldFile, int editLanguage)
{
    if (SameFolder(oldDir, m_strProjectDir) && platform::NamesEqualIgnoringCase(oldFile, m_strProjectFile))
        return true;
    for (int language = 0; language < kLanguageCount; ++language) {
        if (language == editLanguage)
            continue;
        const std::string source = platform::ResolvePath(LanguageTextFilePath(oldDir, oldFile, language));
        if (source.empty() || !platform::FileExists(source))
            continue;
        const std::string target =
            platform::ResolvePathForWriting(LanguageTextFilePath(m_strProjectDir, m_strProjectFile, language));
        if (CopyWithRetry(source, target) == CopyOutcome::Aborted)
            return false;
    }
    return true;
}

bool CVantrelApp::CopyProjectMasks(const std::string& oldDir)
{
    platform::Question question;
    question.caption = LoadResString(634);
    int remembered = platform::QuestionAnswer::No;
    const bool sameFolder = SameFolder(oldDir, m_strProjectDir);
    MaskDocuments& documents = GetMaskDocuments();
    for (const auto& entry : m_project.m_masks) {
        const std::string source = platform::StoredNamePath(oldDir, entry->m_fileName);
        const std::string target =
            platform::ResolvePathForWriting(platform::StoredNamePath(m_strProjectDir, entry->m_fileName));
        if (source.empty() || target.empty()) {
            ReportRefusedName(entry->m_fileName);
            continue;
        }
        if (sameFolder && !IsMaskOpen(documents, *entry, oldDir)) {
            // The file is its own target: nothing to copy, so nothing to ask.
            continue;
        }
        if (platform::FileExists(target)) {
            question.text = FormatResString(633, {target});
            const int answer = AskRemembered(question, remembered);
            if (answer == platform::QuestionAnswer::No || answer == platform::QuestionAnswer::NoToAll)
                continue;
        }
        bool openedHere = false;
        MaskDocument* document = documents.GetMaskDocument(*entry, oldDir, &openedHere);
        if (document && !openedHere) {
            document->SaveToPath(target);
            continue;
        }
        if (document)
            document->Close();
        if (sameFolder)
            continue;
        if (CopyWithRetry(platform::ResolvePathOrKeep(source), target) == CopyOutcome::Aborted)
            return false;
    }
    return true;
}

bool CVantrelApp::CopyReferencedBitmaps(const std::string& oldDir)
{
    if (SameFolder(oldDir, m_strProjectDir))
        return true;
    std::vector<std::string> names;
    {
        std::unique_ptr<platform::Progress> progress = m_frame ? m_frame->CreateProgress(0) : nullptr;
        names = GetMaskDocuments().CollectUsedPictures();
    }
    return CopyProjectFiles(names, oldDir, m_strProjectDir);
}

bool CVantrelApp::CopyProjectFiles(const std::vector<std::string>& names, const std::string& sourceDir,
                                   const std::string& targetDir)
{
    const std::string targetImages = platform::WithTrailingSlash(targetDir) + kImageFolder;
    platform::EnsureFolder(targetImages);
    platform::Question question;
    question.caption = LoadResString(635);
    int remembered = platform::QuestionAnswer::No;
    for (const std::string& stored : names) {
        const std::string source =
            platform::StoredNamePath(platform::WithTrailingSlash(sourceDir) + kImageFolder, stored);
        const std::string target = platform::ResolvePathForWriting(platform::StoredNamePath(targetImages, stored));
        if (source.empty() || target.empty()) {
            ReportRefusedName(stored);
            continue;
        }
        if (platform::FileExists(target)) {
            question.text = FormatResString(112, {target});
            const int answer = AskRemembered(question, remembered);
            if (answer == platform::QuestionAnswer::No || answer == platform::QuestionAnswer::NoToAll)
                continue;
        }
        if (CopyWithRetry(platform::ResolvePathOrKeep(source), target) == CopyOutcome::Aborted)
            return false;
    }
    return true;
}

void CVantrelApp::AddToRecentFileList(const std::string& path)
{
    // Only project files; the names keep their case, so the extension is compared so too.
    const std::string extension = std::string(".") + kProjectExtension;
    for (size_t at = 0; at + extension.size() <= path.size(); ++at)
        if (platform::NamesEqualIgnoringCase(path.substr(at, extension.size()), extension)) {
            m_recentFiles.Add(path);
            return;
        }
}

bool CVantrelApp::OnOpenRecentFile(int commandId)
{
    const int index = commandId - kFirstRecentFileCommand;
    if (index < 0 || index >= m_recentFiles.Count())
        return true;
    const std::string path = m_recentFiles.Entry(index);
    if (IsProjectOpen() && !OnProjectClose())
        return true;
    if (OpenProject(GetFileNamePart(path), GetDirectoryPart(path), true, true) != 1)
        return true;
    MessageBoxById(33065, path, MessageStyle::Ok | MessageStyle::IconWarning);
    const auto& entries = m_recentFiles.Entries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<size_t>(i)] == path) {
            m_recentFiles.Remove(i);
            break;
        }
    return true;
}
