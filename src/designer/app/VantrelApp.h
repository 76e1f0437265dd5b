#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <QFont>

#include "designer/app/Palette.h"
#include "designer/app/RecentFileList.h"
#include "designer/app/VantrelCommandLineInfo.h"
#include "designer/app/VantrelSettings.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PlcSetup.h"
#include "platform/StringTable.h"

class StartupWindows;

// One font face and the Windows character-set number of a character set of the function
// catalogue, in catalogue order; the text lists draw each set with its own font.
struct CharsetFontSource {
    std::string fontFace;
    int windowsCharset = 0;
    bool faceInCatalogue = false;
};

// The designer's application: owns the designer-wide state for the whole run, starts
// up in a fixed order and shuts down again. It is the model's context while it lives.
class CVantrelApp : public ModelContext {
public:
    // programFile is the path of the program file; empty means the running executable.
    explicit CVantrelApp(std::string programFile = {});
    ~CVantrelApp() override;
    CVantrelApp(const CVantrelApp&) = delete;
    CVantrelApp& operator=(const CVantrelApp&) = delete;

    // The one application of the run (the last one constructed), or nullptr.
    static CVantrelApp* Get();

    // The start-up; false ends the program before the event loop (ExitInstance still runs).
    bool InitInstance(StartupWindows& windows, const std::vector<std::string>& args);
    int ExitInstance();

    void ReadSettings();
    bool IsFirstStart();
    bool CheckLanguageLibrary(const std::string& programDir, const std::string& libraryName);

    // Opens a project file; until projects exist it only reports a missing file.
    bool OpenProject(const std::string& fileName, const std::string& folder, bool reopenMasks, bool remember);

    // The text-list fonts, one slot per Windows character-set number (empty when the set
    // has no font), built from the function catalogue's character sets.
    void BuildTextListFonts(const std::vector<CharsetFontSource>& charsets, const QFont& modelFont);
    const QFont* GetCharsetFont(int windowsCharset) const;

    int GetLoadState() const override { return m_nLoadState; }
    void SetLoadState(int state) override { m_nLoadState = state; }
    bool IsProjectModified() const override { return m_bProjectModified; }
    void SetProjectModified(bool modified) override { m_bProjectModified = modified; }
    std::string GetProjectDir() const override { return m_strProjectDir; }
    std::string GetProjectFile() const override { return m_strProjectFile; }
    std::string GetProgramDir() const override { return m_strProgramDir; }
    int GetEditLanguage() const override { return m_nEditLanguage; }
    int GetDefaultFontStyle() const override { return m_settings.m_nDefaultFontStyle; }
    int GetDefaultFontSize() const override { return m_settings.m_nDefaultFontSize; }
    std::array<uint32_t, 6> GetDefaultStateColors() const override;
    const CFuncs* GetFuncs() const override { return &m_funcs; }
    const CPlcSetup* GetPlcSetup() const override { return &m_plcSetup; }
    std::string GetTempDir() const override { return m_strTempDir; }
    std::string GetUiLibraryName() const override { return m_settings.m_strLanguageDll; }
    const std::string& GetHelpFile() const { return m_strHelpFile; }
    platform::VantrelSettings& Settings() { return m_settings; }
    platform::RecentFileList& RecentFiles() { return m_recentFiles; }

    std::string m_strProjectFile;
    std::string m_strProjectDir;
    std::string m_strProgramDir;
    std::string m_strFontsDir;
    std::string m_strBitmapDir;
    std::string m_strHelpFile;
    std::string m_strTempDir;
    bool m_bOwnTempDir = false;
    bool m_bShowLogo = true;
    bool m_bReopenLast = false;
    bool m_bFirstStart = false;
    bool m_bProjectModified = false;
    int m_nEditLanguage = 0;
    int m_nLoadState = 0;
    double m_dZoom = 1.0;
    CVantrelCommandLineInfo m_cmdInfo;
    // The project palette: loaded when a project is created or opened.
    CPalette m_palette;

private:
    bool DetermineProgramDir();
    void ChooseLanguageLibrary();
    bool CheckLanguageWithSwap();
    bool LoadLanguageLibrary();
    void FillDataBlockKindNames();
    void SetFontAndBitmapFolders();
    bool LoadCatalogues();
    bool LoadPlcCatalogue();
    bool LoadFunctionCatalogue();
    bool ReportCatalogueLoad(int result, const std::string& path, const std::string& versionName,
                             const CVersion& found, int acceptedMinor);
    void BuildTextListFontsFromCatalogue();
    void ReopenLastProject();
    void CopyPrinterDefaultFile();
    void SetUpTempDir();
    void RemoveOwnTempDir();

    std::string m_programFile;
    platform::VantrelSettings m_settings;
    platform::RecentFileList m_recentFiles;
    platform::StringTable m_languageLib;
    CPlcSetup m_plcSetup;
    CFuncs m_funcs;
    bool m_bLanguageLibLoaded = false;
    // Keyed by character-set number, so a set without a font shifts no other set.
    std::map<int, QFont> m_fonts;
};

// The display names of the data-block kinds 0 to 17, at most 24 characters each.
using DataBlockKindNameTable = std::array<std::string, 18>;
extern DataBlockKindNameTable CDataBlockKindNames;
