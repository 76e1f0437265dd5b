#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QFont>

#include "designer/app/PaletteGridPen.h"
#include "designer/app/ProjectTagView.h"
#include "designer/app/TagReferences.h"
#include "designer/app/VantrelCommandLineInfo.h"
#include "designer/base/Palette.h"
#include "designer/base/RecentFileList.h"
#include "designer/base/VantrelSettings.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinter.h"
#include "platform/QtTranslations.h"
#include "platform/StringTable.h"

class AppFrame;
class COnePanel;
class MaskDocuments;
class PaletteFileChooser;
class PanelQueryContext;
class ProjectFileDialogs;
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
    // First, so the members bound to the settings below refer to a built object.
    platform::VantrelSettings m_settings;

public:
    // The sheets and dialogs of subsystems the application only starts (project notes,
    // information, panel settings, passwords, languages). Each runs
    // modally; none is there until its subsystem installs one, and until then the frame
    // keeps the command disabled.
    class Sheets {
    public:
        virtual ~Sheets() = default;
        // Whether the command (32796, 32807, 32882, 32931, 32905, 32908) can run.
        virtual bool IsAvailable(int commandId) const
        {
            (void)commandId;
            return false;
        }
        virtual void RunProjectNotes() {}
        // The mask files of the project: add, remove and import masks.
        virtual void RunMaskFiles() {}
        // Rebuilds the project's usage lists, removing duplicate tags (their names go to
        // the list), under a progress window.
        virtual void RebuildTagUsage(std::vector<std::string>* removedTags) { (void)removedTags; }
        virtual void RunProjectInfo() {}
        virtual void RunPanelSettings() {}
        virtual void RunPasswords() {}
        // The print-form sheet on a copy of the project's forms: true when the copy replaced
        // them.
        virtual bool RunPrintForms() { return false; }
        // May change the edited language and the language table.
        virtual void RunLanguages() {}
        // The data-block property sheet opened on the name (its tag page and, with PLC
        // connections, its address page): the name chosen on the tag page, and whether a
        // page changed the project. Without the sheet the name comes back unchanged.
        virtual std::string RunDataBlockSheet(const std::string& name, bool* changed)
        {
            *changed = false;
            return name;
        }
        // The options sheet (32790) on the designer's own settings.
        virtual void RunOptions() {}
        // The editor settings (32856, 32969): true when OK took the page's values.
        virtual bool RunEditorSettings() { return false; }
        // The palette sheet (32869).
        virtual void RunPalette() {}
        // The project documentation (32941): chosen parts printed in one run.
        virtual void RunProjectDocumentation() {}
    };

    // programFile is the path of the program file; empty means the running executable.
    explicit CVantrelApp(std::string programFile = {});
    ~CVantrelApp() override;
    CVantrelApp(const CVantrelApp&) = delete;
    CVantrelApp& operator=(const CVantrelApp&) = delete;

    // The one application of the run (the last one constructed), or nullptr.
    static CVantrelApp* Get();
    // The profile of the windows' own small settings: the running application's, else
    // the designer's in the user's config folder.
    static platform::Profile CurrentProfile();

    // The start-up; false ends the program before the event loop (ExitInstance still runs).
    bool InitInstance(StartupWindows& windows, const std::vector<std::string>& args);
    int ExitInstance();

    void ReadSettings();
    bool IsFirstStart();
    bool CheckLanguageLibrary(const std::string& programDir, const std::string& libraryName);

    // The windows and seams the application works through; each may be null (no frame:
    // titles and panes go nowhere, no dialogs: the commands that need one do nothing).
    void InstallFrame(AppFrame* frame) { m_frame = frame; }
    AppFrame* GetFrame() const { return m_frame; }
    void InstallProjectFileDialogs(ProjectFileDialogs* dialogs) { m_fileDialogs = dialogs; }
    void InstallPaletteChooser(PaletteFileChooser* chooser) { m_paletteChooser = chooser; }
    PaletteFileChooser* GetPaletteChooser() const { return m_paletteChooser; }
    void InstallMaskDocuments(MaskDocuments* documents) { m_maskDocuments = documents; }
    void InstallSheets(Sheets* sheets) { m_sheets = sheets; }
    Sheets* GetSheets() const { return m_sheets; }
    void InstallWarningBeep(std::function<void()> beep) { m_warningBeep = std::move(beep); }
    bool HasWarningBeep() const { return static_cast<bool>(m_warningBeep); }
    // The conversion of the printer definition files of older releases, given the printer
    // folder, which the start-up runs once at its end; none installed, nothing is converted.
    void InstallPrinterFileConversion(std::function<int(const std::string&)> convert)
    {
        m_convertPrinterFiles = std::move(convert);
    }
    // The transfer's list dialog of details, which the panel queries confirm texts in;
    // without one they ask in a message box.
    void InstallTransferDetails(std::function<bool(const std::string&)> confirm)
    {
        m_transferDetails = std::move(confirm);
    }
    const std::function<bool(const std::string&)>& TransferDetails() const { return m_transferDetails; }
    MaskDocuments& GetMaskDocuments() const;
    // Whether the mask editor installed its documents.
    bool HasMaskEditor() const { return m_maskDocuments != nullptr; }
    // The viewer of the listings that renaming or removing a tag or block shows first;
    // without one such a listing is never confirmed.
    void InstallReferenceListViewer(ReferenceListViewer viewer) { m_referenceViewer = std::move(viewer); }
    // The open project, its folder and masks, the listing viewer and the frame's progress
    // windows, for a run over the references to tags or blocks.
    ReferenceScope GetReferenceScope();

    // Project lifecycle. Folders end with "/"; file names are bare names.
    void OnProjectNew();
    void CreateProject();
    void OnProjectOpen();
    void OpenProjectPath(const std::string& folder);
    // 0 opened (or created on request), 1 not opened, 2 declined.
    int OpenProject(const std::string& fileName, const std::string& folder, bool reopenMasks, bool remember);
    // False when a save it asked for failed: the project then stays open and modified, and
    // the command that closes first stops.
    bool OnProjectClose();
    // False when the project or a mask could not be saved.
    bool OnProjectSave();
    // False when saving failed.
    bool SaveCloseProject(bool close, bool save, bool keepTitle);
    void OnProjectSaveAs();
    // Command ids 57616 and on; always true (handled).
    bool OnOpenRecentFile(int commandId);
    // Only project files (".prj") enter the recent-file list.
    void AddToRecentFileList(const std::string& path);
    // The recent-file entry is enabled while the list holds an entry.
    bool OnUpdateRecentFileMenu() const { return m_recentFiles.Count() > 0; }
    // The save question for the modified masks; false when a mask could not be saved.
    bool SaveAllModified();
    // Before a run over the whole project: every modified mask is asked about, then a
    // modified project (33028): Yes saves it, No goes on unsaved. False when a question
    // was cancelled or the save failed: the run does not start.
    bool SaveBeforeProjectRun();
    int ResaveAllMasks();
    bool CopyProjectMasks(const std::string& oldDir);
    bool CopyLanguageTextFiles(const std::string& oldDir, const std::string& oldFile, int editLanguage);
    bool CopyReferencedBitmaps(const std::string& oldDir);
    bool CopyProjectFiles(const std::vector<std::string>& names, const std::string& sourceDir,
                          const std::string& targetDir);

    bool IsProjectOpen() const { return !m_strProjectFile.empty(); }
    CProjectData& GetProjectData() { return m_project; }
    const CProjectData& GetProjectData() const { return m_project; }
    // The open project as the tag records read it.
    const COneTagInfo::ProjectView& GetProjectTagView() const { return m_tagView; }

    // State services.
    // The panel record of the project's panel type (the first of the catalogue when it is
    // not there); found state 0 not found, 1 found, 2 found after the type was converted.
    const COnePanel* GetCurrentPanel(int* foundState = nullptr);
    const COnePanel* GetCurrentPanel() const override;
    void SetCurrentPanelCache(const COnePanel* panel) { m_pCurrentPanel = panel; }
    // The panel record once a look-up has found it, nullptr before: asks nothing.
    const COnePanel* KnownCurrentPanel() const { return m_pCurrentPanel; }
    int CheckPanelType(int32_t& panelType, std::vector<std::unique_ptr<COneLink>>& links) const override;
    // The project the panel type dialog works on: the open one, or, while the panel type of
    // a project being loaded is checked, a stand-in with that panel type and connections,
    // of which only the panel type chosen goes back into the project being loaded.
    CProjectData& PanelTypeProject() { return m_panelCheck ? *m_panelCheck : m_project; }
    // The panel type dialog asked for by the lookup of a panel type; true after OK.
    bool RunPanelTypeDialogForLookup();
    void ReloadLanguageTexts(int previousLanguage);
    void SetZoom(double zoom);
    double GetZoom() const { return m_dZoom; }
    // Display settings of the mask editor.
    bool IsShowObjectKinds() const { return m_bShowObjectKinds; }
    int GetTagLabelMode() const { return m_nTagLabelMode; }
    bool IsEditHelpWindows() const { return m_bEditHelpWindows; }
    // The mask view's display option (no dotted outlines, no screen grid).
    bool GetDisplayOption() const { return m_bDisplayOption; }
    void SetDisplayOption(bool on) { m_bDisplayOption = on; }
    // Status panes 1 and 2: the position and size texts of an object, or empty.
    void ShowObjectStatus(int left, int top, int right, int bottom, bool show, int kind);
    // Orientation 1 portrait, 2 landscape; colour mode 1 monochrome, 2 colour. False when
    // the system has no printer.
    bool SetPrinterPaper(int orientation, int colorMode);
    platform::ReportPrinter& GetReportPrinter() { return m_reportPrinter; }
    // 1 refused, 0 opened. Without the mask editor the user is told so (42301).
    int OpenMaskByName(const std::string& path, bool limit);
    // Command 1 (context) opens the help file at the topic of the context number given;
    // 3 (contents), 11 (finder) and every other command open it at its contents.
    void WinHelp(unsigned data, unsigned command);
    // Shows a help page (found whatever the case of its name) at an anchor ("" for its top)
    // in the desktop's browser or the program's help window: message 107 when the page is
    // missing, the warning beep when nothing could show it. False when it was not shown.
    bool ShowHelpFile(const std::string& path, const std::string& anchor = {});
    // Enabled states of the application's commands.
    bool OnUpdateProjectCommand() const { return IsProjectOpen(); }
    bool OnUpdatePasswords() const { return IsProjectOpen(); }
    bool OnUpdateMaskInfo() const;
    // Whether a command whose sheet belongs to another subsystem can run now: a project
    // is open and the subsystem is there.
    bool IsSheetCommandAvailable(int commandId) const;
    void OnProjectNotes();
    void OnMaskFiles();
    void OnProjectInfo();
    void OnProjectSettings();
    // The data-block property sheet on the name; a change marks the project modified and
    // redraws the mask views. The name chosen on its tag page.
    std::string RunDataBlockSheet(const std::string& name);
    void OnPasswords();
    // Print forms (32908): the project is marked modified when the sheet's copy was taken.
    void OnPrintForms();
    void OnLanguages();
    // The options sheet, also without a project.
    void OnOptions();
    // The editor settings: on OK the grid pen is made again and the mask views redrawn.
    void OnEditorSettings();
    void OnPalette();
    void OnProjectDocumentation();
    // The project language sheet of the text editors; while none is installed the
    // languages command asks the installed sheets.
    void InstallLanguageSheet(std::function<void()> run) { m_languageSheet = std::move(run); }
    // The language table a new project starts from and the language sheet sets as the
    // default: LANGUAGE.CFG in the user's config folder, which reading falls back from to
    // the program folder's.
    static std::string UserLanguageTablePath();
    // The text lists' shared column order follows the project's language mode.
    void AdjustTextColumnOrder();
    void OnFileOpen();
    void OnFileNew();

    // The text-list fonts, one slot per Windows character-set number (empty when the set
    // has no font), built from the function catalogue's character sets.
    void BuildTextListFonts(const std::vector<CharsetFontSource>& charsets, const QFont& modelFont);
    const QFont* GetCharsetFont(int windowsCharset) const;

    int GetLoadState() const override { return m_nLoadState; }
    void SetLoadState(int state) override { m_nLoadState = state; }
    bool IsProjectModified() const override { return m_bProjectModified; }
    void SetProjectModified(bool modified) override;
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
    int LocateTagDataType(const std::string& name) const override;
    void RefreshMaskTree() override;
    // The mode of the mask's document; without the mask editor the user is told that no
    // mask can be opened yet (42301).
    bool GetMaskDocumentMode(const CMaskData& entry, int* mode) override;
    // The side file of the open project with the current mask list (0) or curve archive
    // totals (1); a side file that cannot be written is reported (120). 0 without a project.
    int UpdateProjectSideFile(int selector) override;
    std::string GetOutputDir() const override { return m_strOutputDir; }
    std::string GetPictureExtension() const override;
    void GetCurveArchiveTotals(double* memoryTotal, double* sampleTotal) const override;
    bool GetDataBlockTagNames(const std::string& blockName, std::vector<std::string>* tagNames) const override;
    bool SetGraphBlockOptionBits(const std::string& blockName, uint32_t bits, bool set) override;
    bool GetFunctionParameterText(int category, int number, const std::string& parameterText1,
                                  const std::string& parameterText2, std::string* displayText) const override;
    void WarningBeep() override;
    const std::string& GetHelpFile() const { return m_strHelpFile; }
    std::string GetReleaseNotesFile() const;
    platform::VantrelSettings& Settings() { return m_settings; }
    platform::RecentFileList& RecentFiles() { return m_recentFiles; }
    CPlcSetup& PlcSetup() { return m_plcSetup; }
    CFuncs& Funcs() { return m_funcs; }

    std::string m_strProjectFile;
    std::string m_strProjectDir;
    std::string m_strProgramDir;
    std::string m_strFontsDir;
    std::string m_strBitmapDir;
    std::string m_strHelpFile;
    std::string m_strTempDir;
    // Cache of the project's short name; emptied whenever a project is created or opened.
    std::string m_strShortProjectName;
    // Compiled output folder of the open project: folder, title, "/appl/".
    std::string m_strOutputDir;
    std::string m_strImageDir;
    std::string m_strMaskFileDir;
    // Bound to the settings, which keep them for the next run.
    std::string& m_strLastProject;
    std::string& m_strDefaultProjectDir;
    bool m_bOwnTempDir = false;
    bool m_bShowLogo = true;
    bool m_bReopenLast = false;
    bool m_bFirstStart = false;
    bool m_bProjectModified = false;
    int m_nEditLanguage = 0;
    int m_nLoadState = 0;
    double m_dZoom = 1.0;
    // Packed display selection of the text list control.
    uint32_t m_nTextListDisplay = 0xFF0001;
    // Display settings of the mask editor kept for the run.
    bool m_bShowObjectKinds = false;
    int m_nTagLabelMode = 0;
    bool m_bEditHelpWindows = false;
    bool m_bDisplayOption = false;
    CVantrelCommandLineInfo m_cmdInfo;
    CProjectData m_project;
    CLanguageData m_languages;
    // The project palette: loaded when a project is created or opened.
    CPalette m_palette;
    const COnePanel* m_pCurrentPanel = nullptr;
    GridPen m_penGrid;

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

    // Lifecycle steps (VantrelAppProject.cpp).
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    std::string ApplicationTitle() const;
    void ShowLanguageInStatusBar();
    void AddDefaultLink();
    void CopyPaletteIntoProject(const std::string& sourceDir, bool askForEveryExisting);
    void SetNewProjectTexts();
    int FinishOpenProject(bool reopenMasks, bool remember);
    bool SaveProjectFiles();
    void RemoveModifiedMark();
    void CloseProjectState();
    void MakeCurrentFolder(const std::string& folder);
    bool SaveAsSteps(const std::string& oldFile, const std::string& oldDir);
    void InstallPanelQueries();
    std::string ProjectDialogStart() const;

    std::string m_programFile;
    platform::RecentFileList m_recentFiles;
    platform::StringTable m_languageLib;
    // Qt's own texts in the language of the loaded library.
    platform::QtTranslations m_qtTranslations;
    CPlcSetup m_plcSetup;
    CFuncs m_funcs;
    platform::ReportPrinter m_reportPrinter;
    bool m_bLanguageLibLoaded = false;
    // Keyed by character-set number, so a set without a font shifts no other set.
    std::map<int, QFont> m_fonts;
    AppFrame* m_frame = nullptr;
    ProjectFileDialogs* m_fileDialogs = nullptr;
    PaletteFileChooser* m_paletteChooser = nullptr;
    MaskDocuments* m_maskDocuments = nullptr;
    Sheets* m_sheets = nullptr;
    std::function<void()> m_warningBeep;
    std::function<bool(const std::string&)> m_transferDetails;
    std::function<void()> m_languageSheet;
    std::function<int(const std::string&)> m_convertPrinterFiles;
    ReferenceListViewer m_referenceViewer;
    ProjectTagView m_tagView{m_project, &m_plcSetup};
    // The panel queries' view of this application (VantrelAppServices.cpp).
    std::unique_ptr<PanelQueryContext> m_panelQueries;
    // The stand-in of a project being loaded while its panel type is checked, and where its
    // panel type goes.
    mutable CProjectData* m_panelCheck = nullptr;
    mutable int32_t* m_checkedPanelType = nullptr;
    // The title while no frame is installed.
    std::string m_strTitle;
    // Where the project dialogs start: the folder the program treats as the current one. The
    // process's own working folder is never changed.
    std::string m_strCurrentDir;
};

// The display names of the data-block kinds 0 to 17, at most 24 characters each.
using DataBlockKindNameTable = std::array<std::string, 18>;
extern DataBlockKindNameTable CDataBlockKindNames;
