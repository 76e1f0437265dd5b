/*
 * Runs the workshop: it starts up the texts, function catalogue and fonts, and keeps one project
 * open at a time with a document for each opened language. OpenProject loads the language table
 * and then lets OnOpenLanguage load documents, which AdoptDocument puts into the list and reports
 * to the host. OnCloseProject goes the other way: it saves, removes the documents and then drops
 * the project. m_loadState carries the outcome between these steps: 0 is good, 1 a failed load,
 * and 3 or 4 lead to the conversion question. m_compiledMode decides whether language files or
 * compiled text files are worked on.
 */
#include "workshop/KRTApp.h"

#include <QDir>
#include <QFontDatabase>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "designer/app/RunningProgramCheck.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectUtilities.h"
#include "platform/Archive.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/InstanceLookup.h"
#include "platform/MessageSink.h"
#include "platform/ProgramVersion.h"
#include "platform/RegistryRoot.h"
#include "workshop/CompiledTextSet.h"
#include "workshop/KrtCommandLine.h"
#include "workshop/KrtTexts.h"
#include "workshop/LanguageFiles.h"

namespace MessageResult = platform::MessageResult;
namespace MessageStyle = platform::MessageStyle;

namespace {

// Set by the constructor and cleared by the destructor, so Get returns null outside the
// application's lifetime.
CKRTApp* g_app = nullptr;

constexpr int kRecentProjects = 4;
constexpr int kNoLanguage = -1;

// The part after the last dot, without the dot: "press.old.t03" gives "t03". A name without a dot
// gives an empty string.
std::string Extension(const std::string& file)
{
    const size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

bool IsProjectFileName(const std::string& file)
{
    return platform::NamesEqualIgnoringCase(Extension(file), "prj");
}

// A compiled text file's extension: "t" and a two-digit language number.
bool IsCompiledTextExtension(const std::string& extension)
{
    // The casts are needed because isdigit is undefined for negative values, which a plain char
    // above 127 can have.
    return extension.size() == 3 && (extension[0] == 't' || extension[0] == 'T') &&
           std::isdigit(static_cast<unsigned char>(extension[1])) &&
           std::isdigit(static_cast<unsigned char>(extension[2]));
}

// False both for a table that is not found and for one that does not load; the caller chooses the
// message.
bool LoadTable(platform::StringTable& table, const std::string& folder, const std::string& name)
{
    const std::string found = platform::ResolvePath(folder + name);
    return !found.empty() && table.Load(found) == platform::StringTable::LoadResult::Ok;
}

}  // namespace

CKRTApp::CKRTApp()
    : m_recent(UserProfile(), "Recent File List", "File", kRecentProjects)
{
    // Shared code reaches the application through these registrations, so they are made before
    // InitInstance loads anything.
    g_app = this;
    SetModelContext(this);
    InstallSharedControlHost(this);
}

CKRTApp::~CKRTApp()
{
    // The documents go first, while the model context is still registered. The shared pointers to
    // this object and its tables are then reset, before the members they point to are destroyed.
    m_documents.clear();
    InstallSharedControlHost(nullptr);
    SetModelContext(nullptr);
    SetResourceTable(nullptr);
    SetWorkshopTables(nullptr, nullptr);
    g_app = nullptr;
}

CKRTApp* CKRTApp::Get()
{
    return g_app;
}

platform::Profile CKRTApp::UserProfile() const
{
    return platform::Profile(platform::RegistryRoot::CurrentUser(), WorkshopSettings::kCompany,
                             WorkshopSettings::kApplication);
}

// The order matters: the settings name the language library, the text tables supply the messages
// of the catalogue load, and the catalogue supplies the charsets for the fonts. Only a failed
// catalogue makes the start fail; an empty program path is reported and the start goes on.
bool CKRTApp::InitInstance(const std::string& programDir)
{
    m_programDir = programDir;
    SetFolders(m_programDir, {}, {});
    m_settings.Load();
    m_recent.ReadList();
    LoadTextTables();
    if (m_programDir.empty())
        platform::ShowMessage("Program path not found", MessageStyle::Ok);
    if (!LoadFunctionCatalogue())
        return false;
    BuildCharsetFonts();
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    // Without a system temporary folder the program's own TEMP folder is used.
    m_tempDir = error ? m_programDir + "TEMP/" : platform::WithTrailingSlash(temp.string());
    UpdateCaption();
    return true;
}

void CKRTApp::LoadTextTables()
{
    // The English table is installed before the library is tried, so messages 155 and 152 have a
    // text source when the library is refused.
    LoadTable(m_englishTexts, m_programDir, kWorkshopEnglishTable);
    SetWorkshopTables(&m_englishTexts, nullptr);
    // A reference into the settings: clearing it on failure also changes what
    // LoadFunctionCatalogue and the designer table below go by, and what ExitInstance finds in the
    // settings.
    std::string& library = m_settings.languageDll;
    if (!library.empty()) {
        const std::string programVersion = platform::VersionText(platform::kDesignerVersion);
        const std::string found = platform::ResolvePath(m_programDir + library);
        const std::string libraryVersion = platform::ReadLibraryVersionText(found.empty() ? m_programDir + library : found);
        // The version texts must be equal; a newer library is refused just like an older one.
        if (libraryVersion != programVersion) {
            KrtMessage(155, {library, libraryVersion, programVersion}, MessageStyle::Ok | MessageStyle::IconError);
            library.clear();
        } else if (!LoadTable(m_libraryTexts, m_programDir, library)) {
            KrtMessage(152, {library}, MessageStyle::Ok | MessageStyle::IconError);
            library.clear();
        } else {
            SetWorkshopTables(&m_englishTexts, &m_libraryTexts);
        }
    }
    // The designer's code the workshop carries speaks through the designer's library of
    // the same language.
    if (LoadTable(m_designerTexts, m_programDir, DesignerLibraryFor(library)))
        SetResourceTable(&m_designerTexts);
}

bool CKRTApp::LoadFunctionCatalogue()
{
    m_funcs.SetUiLanguage(IsGermanUiLibrary(m_settings.languageDll) ? 1 : 0);
    const std::string path = m_programDir + "FUNCS.CFG";
    // The workshop draws texts only; the panel fonts are not checked.
    const int result = m_funcs.Load(path, CFuncs::FontCheck::Skip);
    // Only -1 and -2 have a message here; any other result but 0 also makes the start fail,
    // without one.
    if (result == -1)
        KrtMessage(130, {path}, MessageStyle::Ok | MessageStyle::IconError);
    else if (result == -2)
        KrtMessage(1607, {path, static_cast<int>(m_funcs.GetVersion().m_major),
                          static_cast<int>(m_funcs.GetVersion().m_minor), 1, 40},
                   MessageStyle::Ok | MessageStyle::IconError);
    return result == 0;
}

void CKRTApp::BuildCharsetFonts()
{
    const QFont message = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const platform::Profile profile = UserProfile();
    int size = profile.GetProfileInt("TextListCtrl", "font Size", 0);
    // With no stored size the system font's is taken and stored for the next start. Qt reports -1
    // points for a font sized in pixels; 10 is used then.
    if (size <= 0) {
        size = message.pointSize() > 0 ? message.pointSize() : 10;
        profile.WriteProfileInt("TextListCtrl", "font Size", size);
    }
    m_charsetFonts.clear();
    for (int i = 0; i < static_cast<int>(m_funcs.GetCharsets().size()); ++i) {
        QFont font = message;
        font.setFamily(QString::fromStdString(platform::CharsetToUtf8(m_funcs.GetCharsetFont(i), 0)));
        font.setPointSize(size);
        m_charsetFonts.emplace(m_funcs.GetCharsetNumber(i), font);
    }
}

// Null for an unknown charset. The pointer leads into m_charsetFonts and is invalid once
// BuildCharsetFonts fills the map anew.
const QFont* CKRTApp::GetCharsetFont(int windowsCharset) const
{
    auto found = m_charsetFonts.find(windowsCharset);
    return found == m_charsetFonts.end() ? nullptr : &found->second;
}

QFont CKRTApp::CharsetFontOfIndex(int charset) const
{
    const int count = static_cast<int>(m_funcs.GetCharsets().size());
    // An index outside the catalogue falls back to charset 0: with 5 charsets, both -1 and 7 give
    // the font of index 0. An empty catalogue gives the system font.
    const int index = charset >= 0 && charset < count ? charset : 0;
    const QFont* font = count > 0 ? GetCharsetFont(m_funcs.GetCharsetNumber(index)) : nullptr;
    return font ? *font : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

void CKRTApp::OpenFromCommandLine(const std::vector<std::string>& parameters)
{
    const KrtCommandLine line = KrtCommandLine::Parse(parameters);
    // Projects are opened one after the other, each closing the one before, so the last that opens
    // remains. If the user refuses a close, the rest of the command line is given up.
    for (const KrtCommandLine::ProjectPath& path : line.projects) {
        if (IsProjectOpen() && !OnCloseProject())
            return;
        OpenProject(path.folder, path.file);
    }
    // The last project is reopened only when none of the named projects is open.
    if (line.reopenLast && !IsProjectOpen() && !m_settings.lastProject.empty()) {
        const KrtCommandLine::ProjectPath last = KrtCommandLine::Split(m_settings.lastProject);
        if (!last.file.empty())
            OpenProject(last.folder, last.file);
    }
}

void CKRTApp::ExitInstance()
{
    m_settings.Save();
    m_recent.WriteList();
}

std::string CKRTApp::ProjectTitle() const
{
    return platform::WithoutExtension(m_projectFile);
}

// Finds the folder that holds appl/, with a trailing slash, or an empty string. For a project file
// it is the folder named after the title beside it; in compiled mode it is two levels above the
// text folder, so "work/press/appl/txt/" gives "work/press/".
std::string CKRTApp::CompiledTreeFolder() const
{
    if (!IsProjectOpen())
        return {};
    if (!m_compiledMode) {
        const std::string tree = platform::ResolvePath(m_projectDir + ProjectTitle());
        return !tree.empty() && platform::FolderExists(tree) ? platform::WithTrailingSlash(tree) : std::string();
    }
    std::string folder = m_projectDir;
    // With a trailing slash the last path element would be empty and the comparison with "txt"
    // would fail. The length test keeps a root "/" whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::filesystem::path txt(folder);
    const std::filesystem::path appl = txt.parent_path();
    if (!platform::NamesEqualIgnoringCase(txt.filename().string(), "txt") ||
        !platform::NamesEqualIgnoringCase(appl.filename().string(), "appl"))
        return {};
    return platform::WithTrailingSlash(appl.parent_path().string());
}

// Prefers the tree's appl folder, then the project's folder, and the temporary folder when no
// project is open.
std::string CKRTApp::DownloadStartFolder() const
{
    const std::string tree = CompiledTreeFolder();
    const std::string appl = tree.empty() ? std::string() : platform::ResolvePath(tree + "appl");
    if (!appl.empty() && platform::FolderExists(appl))
        return platform::WithTrailingSlash(appl);
    return IsProjectOpen() ? m_projectDir : m_tempDir;
}

std::string CKRTApp::UploadStartFolder() const
{
    const std::string tree = CompiledTreeFolder();
    return tree.empty() ? platform::WithTrailingSlash(QDir::homePath().toStdString()) : tree;
}

std::string CKRTApp::Caption() const
{
    std::string caption = KrtText(136);
    // An open project adds its file name, and a star for unsaved language settings, as in " -
    // press.prj*".
    if (IsProjectOpen())
        caption += " - " + m_projectFile + (m_languageSettingsModified ? "*" : "");
    return caption;
}

void CKRTApp::UpdateCaption()
{
    if (m_host)
        m_host->CaptionChanged(Caption());
}

void CKRTApp::SetLanguageSettingsModified(bool modified)
{
    // In mode "t" the table is not written into the compiled tree: changes of the
    // language sheet live for the session only and ask nothing at close.
    if (modified && m_compiledMode)
        return;
    m_languageSettingsModified = modified;
    UpdateCaption();
}

std::string CKRTApp::LanguageName(int language) const
{
    // The table keeps its names in code page 1252.
    return platform::CodePageToUtf8(m_languages.GetLanguageName(language), 1252);
}

// Expects any earlier project to be closed already: DropProject resets the project's fields but
// removes no documents. Failures before the languages are opened end in DropProject, later ones in
// OnCloseProject.
bool CKRTApp::OpenProject(const std::string& folder, const std::string& file)
{
    m_loadState = 0;
    // The designer may be editing the same project; the engineer decides.
    if (IsProjectShownBy(platform::instance::DesignerClass, "vantrel - ", file) &&
        KrtMessage(156, {file}, MessageStyle::YesNo | MessageStyle::IconQuestion) != MessageResult::Yes) {
        DropProject();
        return false;
    }
    // A file given without a folder is looked for in the current directory.
    const std::string dir = platform::WithTrailingSlash(platform::AbsolutePath(folder.empty() ? "." : folder));
    const std::string found = platform::ResolvePath(dir + file);
    if (found.empty() || !platform::IsRegularFileAt(found)) {
        DropProject();
        return false;
    }
    m_projectDir = dir;
    // The name is taken as found on disk, which may differ in case from the one asked for.
    m_projectFile = platform::BareFileName(found);
    // The letter becomes part of the language file names: "g" gives press.g03, "t" gives
    // press.t03. Any file that is not a .prj is opened as a compiled text set.
    m_mode = IsProjectFileName(m_projectFile) ? "g" : "t";
    m_compiledMode = m_mode == "t";
    SetFolders(m_programDir, m_projectDir, m_projectFile);
    const std::string tablePath = LanguageFiles::TablePath(m_projectDir, ProjectTitle(), m_compiledMode);
    try {
        m_languages.LoadLanguages(tablePath);
    } catch (const platform::ArchiveError&) {
        KrtMessage(46342, {tablePath}, MessageStyle::Ok | MessageStyle::IconError);
        m_loadState = 1;
    }
    // The table keeps its 100 entries; in mode "t" only the complete sets are offered.
    m_languageCount = m_compiledMode ? CountCompiledTextLanguages(m_projectDir, ProjectTitle())
                                     : static_cast<int>(CLanguageData::kLanguageCount);
    // A converted table goes on to the conversion question below.
    if (m_loadState != 0 && m_loadState != 3 && m_loadState != 4) {
        DropProject();
        return false;
    }
    // OnOpenLanguage sets m_loadState back to 0, so the table's state is kept here and restored
    // below unless loading the languages left a state of its own.
    const int tableState = m_loadState;
    m_recent.Add(m_projectDir + m_projectFile);
    m_viewMode = 1;
    m_settings.lastProject = m_projectDir + m_projectFile;
    m_languageSettingsModified = false;
    UpdateCaption();
    m_compiledFolder = m_projectDir + ProjectTitle() + "/appl/";

    OnOpenLanguage();
    if (m_loadState == 0 && tableState != 0)
        m_loadState = tableState;
    if (m_loadState == 3 || m_loadState == 4) {
        const int answer = KrtMessage(898, {}, MessageStyle::YesNoCancel | MessageStyle::IconWarning);
        // Cancel and a failed conversion both close the project again. No keeps it open with
        // nothing written by the conversion. The mark is reset before closing so that
        // OnCloseProject does not ask about the language table as well.
        if (answer == MessageResult::Cancel || (answer == MessageResult::Yes && !SaveConvertedProject())) {
            m_languageSettingsModified = false;
            OnCloseProject();
            return false;
        }
    } else {
        SetLanguageSettingsModified(false);
    }
    return IsProjectOpen();
}

bool CKRTApp::OpenChosenProject(const std::string& path)
{
    const KrtCommandLine::ProjectPath split = KrtCommandLine::Split(path);
    if (split.file.empty())
        return false;
    // The name is checked before the open project is closed, so a wrong choice leaves that project
    // as it is.
    if (!IsProjectFileName(split.file) && !IsCompiledTextExtension(Extension(split.file))) {
        KrtMessage(177, {split.file}, MessageStyle::Ok | MessageStyle::IconError);
        return false;
    }
    if (IsProjectOpen() && !OnCloseProject())
        return false;
    return OpenProject(split.folder, split.file);
}

bool CKRTApp::OpenRecentProject(int index)
{
    const std::string entry = m_recent.Entry(index);
    if (entry.empty())
        return false;
    if (IsProjectOpen() && !OnCloseProject())
        return false;
    const KrtCommandLine::ProjectPath split = KrtCommandLine::Split(entry);
    // The earlier project is already closed at this point, so a missing file leaves none open. Its
    // entry is taken off the list.
    if (!platform::FileExists(split.folder + split.file)) {
        KrtMessage(134, {}, MessageStyle::Ok | MessageStyle::IconWarning);
        m_recent.Remove(index);
        return false;
    }
    return OpenProject(split.folder, split.file);
}

// Resets everything that belongs to the project and returns to mode "g". Documents are not
// touched; OnCloseProject removes them beforehand.
void CKRTApp::DropProject()
{
    m_languages.RemoveAll();
    m_languages.NormalizeCount(true);
    m_languageCount = 0;
    m_projectFile.clear();
    m_projectDir.clear();
    m_compiledFolder.clear();
    m_mode = "g";
    m_textKind = StandardTexts;
    m_compiledMode = false;
    m_languageSettingsModified = false;
    SetFolders(m_programDir, {}, {});
    UpdateCaption();
}

// False keeps the project open, after a Cancel or a failed save. No document is removed until the
// language table and all documents have been dealt with, so a refusal on the way loses no window.
bool CKRTApp::OnCloseProject()
{
    if (m_languageSettingsModified) {
        const int answer = KrtMessage(143, {}, MessageStyle::YesNoCancel | MessageStyle::IconQuestion);
        if (answer == MessageResult::Cancel)
            return false;
        if (answer == MessageResult::Yes && !SaveProjectLanguages())
            return false;
    }
    if (!SaveAllModified())
        return false;
    // RemoveDocument erases the document from the list, which is what ends this loop.
    while (!m_documents.empty())
        RemoveDocument(*m_documents.back());
    DropProject();
    return true;
}

std::string CKRTApp::LanguageFilePath(int language) const
{
    // Title, mode letter and two-digit number: "press.prj" in mode "g" with language 3 gives
    // "press.g03". If no such file exists the built path is returned, so callers must test for the
    // file.
    const std::string name = platform::FormatText("%s.%s%02d", {ProjectTitle(), m_mode, language});
    return platform::ResolvePathOrKeep(m_projectDir + name);
}

std::vector<int> CKRTApp::AvailableLanguages() const
{
    std::vector<int> languages;
    if (!IsProjectOpen())
        return languages;
    // In compiled mode the walk stops at the first incomplete set, even if single files with
    // higher numbers exist.
    const int last = m_compiledMode ? m_languageCount : static_cast<int>(CLanguageData::kLanguageCount);
    for (int language = 0; language < last; ++language) {
        if (platform::FileExists(LanguageFilePath(language)))
            languages.push_back(language);
    }
    return languages;
}

LanguageFiles CKRTApp::Files() const
{
    return LanguageFiles(m_projectDir, ProjectTitle(), m_compiledMode);
}

// Handles each chosen language in one of three ways: a missing file is offered for creation, an
// open document is brought to the front, and anything else is loaded and shown.
void CKRTApp::OnOpenLanguage()
{
    if (!IsProjectOpen() || !m_host)
        return;
    // Each command starts clean, so that one failed language does not limit later ones.
    m_loadState = 0;
    for (int language : m_host->ChooseLanguages(false)) {
        const std::string path = LanguageFilePath(language);
        if (!platform::FileExists(path)) {
            const int kind = m_host->CreateLanguage(language);
            // A negative kind means there is nothing to open for this language; the walk goes on
            // with the next.
            if (kind >= 0)
                OpenNewLanguage(language, kind);
            continue;
        }
        int opened = 0;
        if (CKRTDoc* open = FindLanguageDocument(platform::BareFileName(path), false, &opened); open) {
            m_host->ActivateDocument(*open);
            continue;
        }
        OpenLanguageDocument(language, path, true);
        // States 3 and 4 let the walk go on, as the conversion question comes after it in
        // OpenProject. Any other state but 0 leaves the remaining languages unopened.
        if (m_loadState != 0 && m_loadState != 3 && m_loadState != 4)
            break;
    }
}

// Loads a language whose files must already be on disk. Kind 0 empties the texts of all three
// lists; any other kind keeps them as loaded.
void CKRTApp::OpenNewLanguage(int language, int kind)
{
    const std::string path = LanguageFilePath(language);
    std::unique_ptr<CKRTDoc> document = LoadLanguageDocument(language, path);
    if (!document)
        return;
    if (kind == 0) {
        // A new language has the numbers and charsets of its source with empty texts,
        // and is on disk so at once.
        for (int list = 0; list < 3; ++list) {
            for (auto& text : document->List(list))
                text->m_text.clear();
        }
        // The texts were emptied directly in the lists, so the document's mark is brought up to
        // date before it is saved.
        document->UpdateModifiedMark();
        document->Save();
    }
    AdoptDocument(std::move(document), true);
}

bool CKRTApp::CreateLanguageFiles(int source, int target)
{
    // Copy returns the path that failed, or an empty string when all went well.
    const std::string failed = Files().Copy(source, target);
    if (failed.empty())
        return true;
    KrtMessage(131, {failed}, MessageStyle::Ok | MessageStyle::IconError);
    return false;
}

// Asks for each language until the user answers with Yes to all. No skips one language; No to all
// ends the command, but languages deleted before that stay deleted.
void CKRTApp::OnDeleteLanguage()
{
    if (!IsProjectOpen() || !m_host)
        return;
    const LanguageFiles files = Files();
    bool yesToAll = false;
    for (int language : m_host->ChooseLanguages(true)) {
        const std::string path = LanguageFilePath(language);
        if (!platform::FileExists(path))
            continue;
        const std::string name = platform::BareFileName(path);
        if (!yesToAll) {
            platform::Question question;
            question.caption = KrtText(136);
            question.text = KrtFormat(171, {name});
            const int answer = platform::AskQuestion(question);
            if (answer == platform::QuestionAnswer::NoToAll)
                return;
            if (answer == platform::QuestionAnswer::No)
                continue;
            yesToAll = answer == platform::QuestionAnswer::YesToAll;
        }
        std::string failed;
        const LanguageFiles::DeleteResult result = files.Delete(language, &failed);
        if (result == LanguageFiles::DeleteResult::Skipped) {
            KrtMessage(46801, {name}, MessageStyle::Ok | MessageStyle::IconWarning);
            continue;
        }
        if (result == LanguageFiles::DeleteResult::Failed) {
            KrtMessage(46800, {failed}, MessageStyle::Ok | MessageStyle::IconError);
            // Part of a compiled set may be gone: the open document keeps the texts.
            continue;
        }
        // Only a language whose files are gone loses its window, edits included.
        if (CKRTDoc* open = FindLanguageDocument(name, false, nullptr); open)
            RemoveDocument(*open);
    }
}

CKRTDoc* CKRTApp::OpenLanguageDocument(int language, const std::string& path, bool shown)
{
    std::unique_ptr<CKRTDoc> document = LoadLanguageDocument(language, path);
    return document ? &AdoptDocument(std::move(document), shown) : nullptr;
}

// Makes a document without putting it into the list, so that OpenNewLanguage can still change it
// before it is shown. A failure sets m_loadState to 1 and discards the document; success leaves
// the state alone, so one set during loading survives.
std::unique_ptr<CKRTDoc> CKRTApp::LoadLanguageDocument(int language, const std::string& path)
{
    const CKRTDoc::Mode mode = m_compiledMode ? CKRTDoc::Mode::CompiledText : CKRTDoc::Mode::LanguageFile;
    auto document = std::make_unique<CKRTDoc>(mode, language, m_projectDir, m_projectFile, path);
    if (!document->Load()) {
        m_loadState = 1;
        return nullptr;
    }
    return document;
}

CKRTDoc& CKRTApp::AdoptDocument(std::unique_ptr<CKRTDoc> document, bool shown)
{
    // The document is in the list before the host hears of it, so the host can already find it
    // there. The list holds pointers, so the returned reference stays valid when the list grows,
    // until RemoveDocument.
    m_documents.push_back(std::move(document));
    CKRTDoc& opened = *m_documents.back();
    if (m_host)
        m_host->DocumentOpened(opened, shown);
    return opened;
}

// Looks among the open documents by bare file name, whatever its case. With open set, a missing
// one is loaded without being shown. *opened is 1 only when this call loaded it, which tells the
// caller whether to remove it afterwards.
CKRTDoc* CKRTApp::FindLanguageDocument(const std::string& fileName, bool open, int* opened)
{
    if (opened)
        *opened = 0;
    for (const auto& document : m_documents) {
        if (platform::NamesEqualIgnoringCase(document->GetFileName(), fileName))
            return document.get();
    }
    if (!open)
        return nullptr;
    const std::string path = platform::ResolvePath(m_projectDir + fileName);
    if (path.empty())
        return nullptr;
    const std::string extension = Extension(fileName);
    // The letter is skipped: "t03" gives 3. An extension of another length counts as language 0.
    const int language = extension.size() == 3 ? std::atoi(extension.c_str() + 1) : 0;
    CKRTDoc* document = OpenLanguageDocument(language, path, false);
    if (document && opened)
        *opened = 1;
    return document;
}

void CKRTApp::RemoveDocument(CKRTDoc& document)
{
    // The host is told while the document still exists. The erase below destroys it, so the
    // caller's reference must not be used afterwards.
    if (m_host)
        m_host->DocumentClosing(document);
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [&document](const auto& open) { return open.get() == &document; }),
                      m_documents.end());
}

bool CKRTApp::SaveDocument(CKRTDoc& document)
{
    // Text still being edited in a window must reach the document first, or the save would miss
    // it.
    if (m_host)
        m_host->StorePendingEdits(document);
    return document.Save();
}

bool CKRTApp::CloseDocument(CKRTDoc& document, bool ask)
{
    // Pending edits are stored before the modified test; otherwise a document changed only in an
    // open edit field would close without a question. With ask off, all unsaved edits are dropped.
    if (m_host)
        m_host->StorePendingEdits(document);
    if (ask && document.IsModified()) {
        const int answer = KrtMessage(145, {LanguageName(document.Language())},
                                      MessageStyle::YesNoCancel | MessageStyle::IconQuestion);
        if (answer == MessageResult::Cancel)
            return false;
        // A failed save keeps the language open with its edits.
        if (answer == MessageResult::Yes && !SaveDocument(document))
            return false;
    }
    RemoveDocument(document);
    return true;
}

// True means that the caller may go on closing, which includes edits the user chose not to save.
// False comes only from a failed save.
bool CKRTApp::SaveAllModified()
{
    bool yesToAll = false;
    // The walk runs over a copy, as a document may not go away meanwhile but the list
    // must not be walked while it could change.
    std::vector<CKRTDoc*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    for (CKRTDoc* document : documents) {
        if (m_host)
            m_host->StorePendingEdits(*document);
        if (!document->IsModified())
            continue;
        if (!yesToAll) {
            platform::Question question;
            question.caption = KrtText(167);
            question.text = KrtFormat(168, {LanguageName(document->Language())});
            const int answer = platform::AskQuestion(question);
            // The remaining documents stay unsaved, while those saved earlier in the walk keep
            // their new files.
            if (answer == platform::QuestionAnswer::NoToAll)
                return true;
            if (answer == platform::QuestionAnswer::No)
                continue;
            yesToAll = answer == platform::QuestionAnswer::YesToAll;
        }
        if (!SaveDocument(*document))
            return false;
    }
    return true;
}

bool CKRTApp::SaveProjectLanguages()
{
    const std::string path = platform::ResolvePathForWriting(m_projectDir + ProjectTitle() + ".lng");
    if (m_languages.SaveLanguages(path) != 1) {
        KrtMessage(131, {path}, MessageStyle::Ok | MessageStyle::IconError);
        return false;
    }
    // The mark is reset only after a successful write, so a failed one is asked about again at the
    // next close.
    SetLanguageSettingsModified(false);
    return true;
}

// Writes a converted project in the current format, with language 00 as the reference. In compiled
// mode the text files are left alone and only the language table is saved.
bool CKRTApp::SaveConvertedProject()
{
    const std::string reference = platform::BareFileName(LanguageFilePath(0));
    int opened = 0;
    // The reference is loaded unseen if the user has not opened it. Without it there are no
    // numbers to bring the other languages to, so the conversion stops.
    CKRTDoc* document = FindLanguageDocument(reference, true, &opened);
    if (!document) {
        KrtMessage(173, {reference}, MessageStyle::Ok | MessageStyle::IconError);
        return false;
    }
    bool written = true;
    if (!m_compiledMode) {
        // Every language file on disk is read, brought to the reference language's
        // numbers and written again in the current format.
        TextListCounts counts{};
        MarkTextListsIncomplete(counts);
        TextListSet& lists = document->Lists();
        // The lists are passed in the order of their kinds: 0 standard, 1 help, 2 error texts.
        MarkTextListsInLine(counts, lists[0], lists[1], lists[2]);
        written = SyncLanguageTexts(0, m_projectDir, m_projectFile, 0, lists[0], lists[1], lists[2], counts, 1,
                                    nullptr) == 1;
    }
    // The table is written only after the texts were, so a failed text conversion leaves the table
    // file as it was.
    written = written && SaveProjectLanguages();
    // Only a reference document loaded by this call is removed; one the user already had open
    // stays.
    if (opened)
        RemoveDocument(*document);
    if (written)
        SetLanguageSettingsModified(false);
    return written;
}
