/*
 * Runs the designer's start-up and shutdown. InitInstance works in a fixed order: settings,
 * program folder, language library, main frame, catalogues, fonts, last project, then printer
 * files and the temporary folder. It returns false when the language library, the main frame or a
 * catalogue fails. Later steps build their paths on the program folder and choose files by the
 * language setting, so both are settled early. The constructor registers the object and its parts
 * as global contexts, which the destructor withdraws; ExitInstance saves the settings and undoes
 * the language library and the temporary folder.
 */
#include "designer/app/VantrelApp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

#include "designer/app/SharedControlHost.h"
#include "designer/app/StartupWindows.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/Profile.h"
#include "designer/base/TextResources.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/PanelQueries.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/ProgramVersion.h"

// Gets its names in FillDataBlockKindNames, once the language library is loaded.
DataBlockKindNameTable CDataBlockKindNames;

namespace {

CVantrelApp* g_app = nullptr;

constexpr const char* kEnglishLibrary = "VanEng.str";
constexpr const char* kGermanLibrary = "VanGer.str";
constexpr size_t kDataBlockKindNameLength = 24;

}  // namespace

// Several members are initialised from m_settings, so it must be declared before them in the
// class: C++ follows the declaration order, not the order of this list.
CVantrelApp::CVantrelApp(std::string programFile)
    : m_strLastProject(m_settings.m_strLastProject),
      m_strDefaultProjectDir(m_settings.m_strDefaultProjectDir),
      m_programFile(std::move(programFile)),
      m_recentFiles(m_settings.UserProfile()),
      m_reportPrinter(m_settings.m_rcPrintMargins, m_settings.m_sizePaper)
{
    g_app = this;
    SetModelContext(this);
    SetOpenProject(&m_project);
    SetProjectPalette(&m_palette);
    InstallPanelQueries();
}

// Each global is reset only while it still refers to this object, so one registered later by
// somebody else stays in place.
CVantrelApp::~CVantrelApp()
{
    if (g_app == this)
        g_app = nullptr;
    if (&GetModelContext() == this)
        SetModelContext(nullptr);
    if (&GetOpenProject() == &m_project)
        SetOpenProject(nullptr);
    if (GetProjectPalette() == &m_palette)
        SetProjectPalette(nullptr);
    if (&GetPanelQueryContext() == m_panelQueries.get())
        SetPanelQueryContext(nullptr);
}

std::array<uint32_t, 6> CVantrelApp::GetDefaultStateColors() const
{
    std::array<uint32_t, 6> colors{};
    // std::copy does not check the destination, so the settings array must not hold more than the
    // six colors of the result.
    std::copy(std::begin(m_settings.m_defaultStateColors), std::end(m_settings.m_defaultStateColors), colors.begin());
    return colors;
}

CVantrelApp* CVantrelApp::Get()
{
    return g_app;
}

// Also usable without an application object: the running application comes first, then a shared
// control host, and last a profile built directly from the registry root and the setting names.
platform::Profile CVantrelApp::CurrentProfile()
{
    if (g_app)
        return g_app->Settings().UserProfile();
    if (SharedControlHost* host = CurrentSharedControlHost())
        return host->UserProfile();
    return platform::Profile(platform::RegistryRoot::CurrentUser(), platform::SettingNames::Company,
                             platform::SettingNames::Application);
}

bool CVantrelApp::InitInstance(StartupWindows& windows, const std::vector<std::string>& args)
{
    // Object linking, the rich-edit library and the 3D controls of the original start-up
    // have nothing to initialise here; the settings come first.
    ReadSettings();
    DetermineProgramDir();
    m_recentFiles.ReadList();
    m_bFirstStart = IsFirstStart();
    // The dialog comes before the language is chosen, so a library name set while it runs already
    // takes effect in this start.
    if (m_bFirstStart)
        windows.RunWelcomeDialog(*this);
    ChooseLanguageLibrary();
    // The check may replace the library name in the settings, and the load reads that name, so the
    // check has to come first.
    if (!CheckLanguageWithSwap() || !LoadLanguageLibrary())
        return false;
    // Decided after the possible swap, so the help matches the library really loaded. Any library
    // other than the English one gets the German page.
    m_strHelpFile = m_strProgramDir + (m_settings.m_strLanguageDll == kEnglishLibrary ? "help/VantrGB.html"
                                                                                       : "help/vantrel.html");
    // Needs the language library: the built-in table has none of these numbers, and the names
    // would be empty.
    FillDataBlockKindNames();
    if (!windows.CreateMainFrame(*this))
        return false;
    SetFontAndBitmapFolders();
    if (!LoadCatalogues())
        return false;
    // The character sets and their faces come from m_funcs, so this has to wait for the
    // catalogues.
    BuildTextListFontsFromCatalogue();
    // Comes before the reopening, because ReopenLastProject acts only while no project file is
    // set.
    m_cmdInfo.ParseCommandLine(*this, args);
    ReopenLastProject();
    if (m_bShowLogo)
        windows.ShowSplash(*this);
    windows.ShowMainWindow();
    CopyPrinterDefaultFile();
    SetUpTempDir();
    // The conversion is optional and follows the copy of default.ini, so it finds that file
    // already in the folder.
    if (m_convertPrinterFiles)
        m_convertPrinterFiles(m_strProgramDir + "printer/");
    if (m_bFirstStart)
        windows.ShowReleaseNotes();
    return true;
}

int CVantrelApp::ExitInstance()
{
    m_settings.Write();
    m_recentFiles.WriteList();
    RemoveOwnTempDir();
    m_qtTranslations.Unload();
    if (m_bLanguageLibLoaded) {
        // Lookups return to the built-in table before the library is cleared, because the text
        // functions hold only a pointer to it.
        SetResourceTable(nullptr);
        m_languageLib.Clear();
        m_bLanguageLibLoaded = false;
    }
    return 0;
}

void CVantrelApp::ReadSettings()
{
    m_settings.Read();
}

bool CVantrelApp::IsFirstStart()
{
    return m_settings.IsFirstStart();
}

bool CVantrelApp::DetermineProgramDir()
{
    // A program file given to the constructor takes precedence over the one the platform reports.
    std::string file = m_programFile.empty() ? platform::ProgramFile() : m_programFile;
    size_t slash = file.find_last_of('/');
    if (slash == std::string::npos) {
        MessageBoxById(387, std::string(), platform::MessageStyle::Ok);
        m_strProgramDir.clear();
        return false;
    }
    // The slash is kept, "/opt/tool/designer" giving "/opt/tool/", so that later code can append
    // file names directly.
    m_strProgramDir = file.substr(0, slash + 1);
    return true;
}

void CVantrelApp::ChooseLanguageLibrary()
{
    if (m_settings.m_strLanguageDll.empty())
        m_settings.m_strLanguageDll = kEnglishLibrary;
}

// A library that fails the check is replaced once: German by English, any other by German.
bool CVantrelApp::CheckLanguageWithSwap()
{
    // A reference, so a swap changes the setting itself, and the help page, the catalogue language
    // and the release notes follow it. The second name stays there even when it fails too.
    std::string& name = m_settings.m_strLanguageDll;
    if (CheckLanguageLibrary(m_strProgramDir, name))
        return true;
    name = name == kGermanLibrary ? kEnglishLibrary : kGermanLibrary;
    return CheckLanguageLibrary(m_strProgramDir, name);
}

bool CVantrelApp::CheckLanguageLibrary(const std::string& programDir, const std::string& libraryName)
{
    // The program's own version is compiled in; the library carries its version line.
    std::string programVersion = platform::VersionText(platform::kDesignerVersion);
    std::string found;
    if (!FindFileByPattern(programDir + libraryName, &found, false, true)) {
        MessageBoxById(432, libraryName, platform::MessageStyle::Ok);
        return false;
    }
    std::string libraryVersion = platform::ReadLibraryVersionText(found);
    // Compared as texts for equality, so a library newer than the program is refused just like an
    // older one.
    if (libraryVersion != programVersion) {
        MessageBoxById(33156, {libraryName, libraryVersion, programVersion},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    return true;
}

bool CVantrelApp::LoadLanguageLibrary()
{
    // Only the program folder is searched, never the working folder or a search path.
    std::string found;
    if (!FindFileByPattern(m_strProgramDir + m_settings.m_strLanguageDll, &found, false, true) ||
        m_languageLib.Load(found) != platform::StringTable::LoadResult::Ok) {
        // No library table is set yet at this point of the start, so the message comes from the
        // built-in texts, which hold number 432 for this.
        MessageBoxById(432, m_settings.m_strLanguageDll, platform::MessageStyle::Ok);
        return false;
    }
    m_bLanguageLibLoaded = true;
    SetResourceTable(&m_languageLib);
    m_qtTranslations.Load(platform::QtTranslations::LanguageOfLibrary(m_settings.m_strLanguageDll));
    return true;
}

// Entry i takes text 1298 + i, so entry 3 holds text 1301, cut to 24 bytes. The size of the table
// decides how many texts are read.
void CVantrelApp::FillDataBlockKindNames()
{
    // text numbers: 1298-1315
    for (size_t i = 0; i < CDataBlockKindNames.size(); ++i)
        CDataBlockKindNames[i] = LoadResString(static_cast<unsigned>(1298 + i)).substr(0, kDataBlockKindNameLength);
}

void CVantrelApp::SetFontAndBitmapFolders()
{
    // Without a program folder the names would become relative paths such as "fonts/", so both are
    // left empty instead.
    if (m_strProgramDir.empty()) {
        m_strFontsDir.clear();
        m_strBitmapDir.clear();
        MessageBoxById(387, std::string(), platform::MessageStyle::Ok);
        return;
    }
    // The folder names are ours and lower case; the program folder keeps its spelling.
    m_strFontsDir = m_strProgramDir + "fonts/";
    m_strBitmapDir = m_strProgramDir + "bmp/";
}

bool CVantrelApp::LoadCatalogues()
{
    // When the PLC catalogue fails, the function catalogue is not tried, so the user gets at most
    // one message.
    return LoadPlcCatalogue() && LoadFunctionCatalogue();
}

bool CVantrelApp::LoadPlcCatalogue()
{
    std::string path = m_strProgramDir + "PLCSETUP.CFG";
    // The version message names the bare file here, the full path for FUNCS.CFG.
    return ReportCatalogueLoad(m_plcSetup.LoadPlcSetup(path), path, "PLCSETUP.CFG", m_plcSetup.GetVersion(), 30);
}

bool CVantrelApp::LoadFunctionCatalogue()
{
    // The language is set ahead of the load: 1 for the German library, 0 for any other.
    m_funcs.SetUiLanguage(m_settings.m_strLanguageDll == kGermanLibrary ? 1 : 0);
    std::string path = m_strProgramDir + "FUNCS.CFG";
    return ReportCatalogueLoad(m_funcs.Load(path), path, path, m_funcs.GetVersion(), 40);
}

// -1: the file cannot be read (107 with its path); -2: another version (33162 with the
// name given, the version found and the one accepted, 1.acceptedMinor).
bool CVantrelApp::ReportCatalogueLoad(int result, const std::string& path, const std::string& versionName,
                                      const CVersion& found, int acceptedMinor)
{
    const unsigned style = platform::MessageStyle::Ok | platform::MessageStyle::IconError;
    if (result == -1)
        MessageBoxById(107, path, style);
    else if (result == -2)
        MessageBoxById(33162, {versionName, found.m_major, found.m_minor, 1, acceptedMinor}, style);
    // Any result other than 0 ends the start, including one for which no message is shown here.
    return result == 0;
}

void CVantrelApp::BuildTextListFontsFromCatalogue()
{
    std::vector<CharsetFontSource> sets;
    for (int i = 0; i < static_cast<int>(m_funcs.GetCharsets().size()); ++i) {
        // The face is converted to UTF-8 for the Qt font, while the catalogue search below gets it
        // unconverted.
        std::string face = m_funcs.GetCharsetFont(i);
        sets.push_back({platform::CharsetToUtf8(face, 0), m_funcs.GetCharsetNumber(i),
                        m_funcs.FindFontByName(face, 1) != nullptr});
    }
    BuildTextListFonts(sets, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void CVantrelApp::ReopenLastProject()
{
    // A copy: the open remembers the project and so rewrites the setting.
    const std::string last = m_strLastProject;
    if (m_bReopenLast && m_strProjectFile.empty() && !last.empty())
        OpenProject(GetFileNamePart(last), GetDirectoryPart(last), true, true);
}

// Moves runtime/Printer.ini to printer/default.ini. The source is removed only after a successful
// copy, so a failed one is tried again at the next start; once the file is moved, later starts
// find no source and return at once.
void CVantrelApp::CopyPrinterDefaultFile()
{
    std::string source;
    if (m_strProgramDir.empty() || !FindFileByPattern(m_strProgramDir + "runtime/Printer.ini", &source, false, true))
        return;
    std::string printerDir = m_strProgramDir + "printer/";
    if (!platform::EnsureFolder(printerDir))
        MessageBoxById(118, printerDir, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    if (CopyFileChecked(source, printerDir + "default.ini", false, true, nullptr, false))
        platform::RemoveFile(source);
}

void CVantrelApp::SetUpTempDir()
{
    std::string system = platform::SystemTempFolder();
    if (!system.empty()) {
        m_strTempDir = platform::WithTrailingSlash(system);
        // The flag keeps RemoveOwnTempDir away from the system folder, which other programs use
        // too.
        m_bOwnTempDir = false;
        return;
    }
    // Without a system temporary folder the program folder's TEMP serves; it is removed
    // at exit only when this run created it, so nothing that was there before is lost.
    std::string own = m_strProgramDir + "TEMP";
    bool existed = platform::FolderExists(own);
    if (!existed && !platform::EnsureFolder(own)) {
        MessageBoxById(118, own, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        m_strTempDir.clear();
        return;
    }
    m_strTempDir = own + "/";
    m_bOwnTempDir = !existed;
}

void CVantrelApp::RemoveOwnTempDir()
{
    // The test for an empty path keeps the deletion below from running without a folder name.
    if (!m_bOwnTempDir || m_strTempDir.empty())
        return;
    // The files go first, then the folder itself; clearing the flag makes a second call do
    // nothing.
    DeleteFolderFiles(m_strTempDir, true, "*.*");
    platform::RemoveEmptyFolder(StripTrailingBackslash(m_strTempDir));
    m_bOwnTempDir = false;
}

void CVantrelApp::BuildTextListFonts(const std::vector<CharsetFontSource>& charsets, const QFont& modelFont)
{
    m_fonts.clear();
    platform::Profile profile = m_settings.UserProfile();
    using namespace platform::SettingNames;
    // One pixel size serves all character sets. 0 means none is stored: the first usable set then
    // takes the model font's size and writes it to the profile, where the next start finds it.
    int size = profile.GetProfileInt(TextListSection, TextListFontSize, 0);
    for (const auto& set : charsets) {
        // A set skipped here adds no font, and GetCharsetFont gives nullptr for a number that no
        // other set supplies.
        if (!set.faceInCatalogue)
            continue;
        QFont font(modelFont);
        font.setFamily(QString::fromStdString(set.fontFace));
        if (size == 0) {
            // QFontInfo gives the size really used; QFont itself returns -1 when its size was set
            // in points.
            size = QFontInfo(modelFont).pixelSize();
            profile.WriteProfileInt(TextListSection, TextListFontSize, size);
        }
        font.setPixelSize(size);
        m_fonts[set.windowsCharset] = font;
    }
}

// The pointer leads into m_fonts and becomes invalid when BuildTextListFonts clears the map, so
// callers should not keep it across a rebuild.
const QFont* CVantrelApp::GetCharsetFont(int windowsCharset) const
{
    auto it = m_fonts.find(windowsCharset);
    return it == m_fonts.end() ? nullptr : &it->second;
}

// The release notes come in the language of the help pages: English, else German.
std::string CVantrelApp::GetReleaseNotesFile() const
{
    return m_strProgramDir
        + (m_settings.m_strLanguageDll == kEnglishLibrary ? "help/RelNotes.html" : "help/RelNotesDE.html");
}
