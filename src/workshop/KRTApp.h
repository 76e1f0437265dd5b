#pragma once

#include <QFont>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/SharedControlHost.h"
#include "designer/base/RecentFileList.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ReportPrinter.h"
#include "platform/StringTable.h"
#include "workshop/KRTDoc.h"
#include "workshop/LanguageFiles.h"
#include "workshop/WorkshopSettings.h"

// What the application asks of its main window: the choice of languages, the windows of
// the documents, pending edits and the caption. Tests give their own.
class WorkshopHost {
public:
    virtual ~WorkshopHost() = default;
    // The language numbers chosen to be opened (or, in delete mode, deleted), in the
    // order they are worked on; empty when the choice was cancelled.
    virtual std::vector<int> ChooseLanguages(bool deleteMode) = 0;
    // The chosen language has no file: asks whether to create it and, on Yes, makes its
    // file or files (CKRTApp::CreateLanguageFiles). 0 made as a new language, 1 as a
    // copy of an existing one, -1 nothing made.
    virtual int CreateLanguage(int language) = 0;
    // A document was opened with a window (shown) or without one.
    virtual void DocumentOpened(CKRTDoc& document, bool shown) = 0;
    // An already open document was asked for again: its window comes to the front.
    virtual void ActivateDocument(CKRTDoc& document) = 0;
    // The document is about to be deleted; its windows go.
    virtual void DocumentClosing(CKRTDoc& document) = 0;
    // The windows of the document store the text being edited into it.
    virtual void StorePendingEdits(CKRTDoc& document) = 0;
    virtual void CaptionChanged(const std::string& caption) = 0;
};

// The workshop's application object: settings, text tables, the function catalogue with
// one screen font per character set, the open project (folder, file, mode and language
// table), its open languages, and the text kind and view mode shared by every window.
// It answers the designer's shared code as its host (model context, shared controls).
class CKRTApp : public ModelContext, public SharedControlHost {
public:
    enum TextKind { StandardTexts = 0, HelpTexts = 1, ErrorTexts = 2 };

    CKRTApp();
    ~CKRTApp() override;
    CKRTApp(const CKRTApp&) = delete;
    CKRTApp& operator=(const CKRTApp&) = delete;

    static CKRTApp* Get();

    // Settings, text tables, FUNCS.CFG and the charset fonts of the program folder
    // (ending with "/"). False after the message of a catalogue that cannot be loaded.
    bool InitInstance(const std::string& programDir);
    // Opens what the command line names: each project path at once, then the last
    // project when "last" was given and nothing is open.
    void OpenFromCommandLine(const std::vector<std::string>& parameters);
    // Writes the settings.
    void ExitInstance();

    void SetHost(WorkshopHost* host) { m_host = host; }

    // Opens the project file (.prj: mode "g", else mode "t") after the designer check,
    // then lets the user choose its languages. False when no project is open afterwards.
    bool OpenProject(const std::string& folder, const std::string& file);
    // The Open Project command's checks of a chosen file: a compiled text file must end
    // in a language number ("t00" to "t99"); otherwise message 177 and nothing opens.
    bool OpenChosenProject(const std::string& path);
    bool OpenRecentProject(int index);
    // Asks 143 and the save-all question, then closes every language. False when the
    // user cancelled or a save failed: everything stays open.
    bool OnCloseProject();
    // Opens the chosen languages; a chosen language without a file is offered to be
    // created, a new one with the numbers and charsets of language 00 and empty texts.
    void OnOpenLanguage();
    // Deletes the files of the chosen languages after question 171; an open document of
    // a deleted language is closed, its edits discarded.
    void OnDeleteLanguage();
    // Copies the file or files of the source language to the new language's; false
    // after message 131, with no file of the new language made.
    bool CreateLanguageFiles(int source, int target);
    // The project's language files.
    LanguageFiles Files() const;
    // Asks 168 for each modified language; false when a save failed.
    bool SaveAllModified();
    // Stores the windows' pending edits and writes the document; false after its message.
    bool SaveDocument(CKRTDoc& document);
    // Close Language: asks 145 when modified. False when cancelled or the save failed.
    bool CloseDocument(CKRTDoc& document, bool ask);
    // Writes {title}.lng and clears the language settings mark; false after message 131.
    bool SaveProjectLanguages();

    // The open language document of that file name (ignoring case); with open, one not
    // yet open is read without a window (*opened 1); without, an open one is closed
    // without a question and none is returned.
    CKRTDoc* FindLanguageDocument(const std::string& fileName, bool open, int* opened);
    // The language file {title}.{mode}NN in the project folder, in its real spelling
    // when it exists.
    std::string LanguageFilePath(int language) const;
    // The languages whose files exist, for the choice: in mode "t" the complete sets
    // before the first gap.
    std::vector<int> AvailableLanguages() const;

    void SetLanguageSettingsModified(bool modified);
    bool IsLanguageSettingsModified() const { return m_languageSettingsModified; }

    bool IsProjectOpen() const { return !m_projectFile.empty(); }
    const std::string& ProjectFile() const { return m_projectFile; }
    const std::string& ProjectDir() const { return m_projectDir; }
    // "g" or "t".
    const std::string& Mode() const { return m_mode; }
    bool CompiledMode() const { return m_compiledMode; }
    std::string ProjectTitle() const;
    // The compiled tree of the open project (ending with "/"): in mode "t" the tree whose
    // appl/txt/ folder holds the texts, in mode "g" the project's output tree when it
    // exists; empty otherwise.
    std::string CompiledTreeFolder() const;
    // Where Download asks for the directory file: the tree's appl/ folder, else the
    // project's folder, else the temporary folder.
    std::string DownloadStartFolder() const;
    // Where Upload places a tree by default: the open project's compiled tree, else the
    // user's home folder (never the shared temporary folder, which the system empties).
    std::string UploadStartFolder() const;
    std::string Caption() const;

    CLanguageData& Languages() { return m_languages; }
    const CFuncs& Funcs() const { return m_funcs; }
    int LanguageCount() const { return m_languageCount; }
    // The language's name from the table, for display (UTF-8).
    std::string LanguageName(int language) const;

    int GetTextKind() const { return m_textKind; }
    void SetTextKind(int kind) { m_textKind = kind == 1 || kind == 2 ? kind : 0; }
    // 1 list mode, 0 edit mode.
    int GetViewMode() const { return m_viewMode; }
    void SetViewMode(int mode) { m_viewMode = mode == 0 ? 0 : 1; }

    const std::vector<std::unique_ptr<CKRTDoc>>& Documents() const { return m_documents; }
    WorkshopSettings& Settings() { return m_settings; }
    platform::RecentFileList& RecentFiles() { return m_recent; }
    platform::ReportPrinter& Printer() { return m_printer; }
    const std::string& ProgramDir() const { return m_programDir; }

    // The charset font of the catalogue's character set index (entry 0 beyond it).
    QFont CharsetFontOfIndex(int charset) const;

    // ModelContext
    int GetLoadState() const override { return m_loadState; }
    void SetLoadState(int state) override { m_loadState = state; }
    bool IsProjectModified() const override { return m_languageSettingsModified; }
    // The shared text operations report every text change as a change of the project; in
    // the workshop a text change marks its language document, and only a change of the
    // language table (found by the frame around the language sheet) marks the settings.
    void SetProjectModified(bool) override {}
    std::string GetProjectDir() const override { return m_projectDir; }
    std::string GetProjectFile() const override { return m_projectFile; }
    std::string GetProgramDir() const override { return m_programDir; }
    const CFuncs* GetFuncs() const override { return &m_funcs; }
    std::string GetTempDir() const override { return m_tempDir; }
    std::string GetUiLibraryName() const override { return m_settings.languageDll; }

    // SharedControlHost
    platform::Profile UserProfile() const override;
    const QFont* GetCharsetFont(int windowsCharset) const override;
    uint32_t& TextListColumnOrder() override { return m_columnOrder; }

private:
    void LoadTextTables();
    bool LoadFunctionCatalogue();
    void BuildCharsetFonts();
    void DropProject();
    CKRTDoc* OpenLanguageDocument(int language, const std::string& path, bool shown);
    std::unique_ptr<CKRTDoc> LoadLanguageDocument(int language, const std::string& path);
    CKRTDoc& AdoptDocument(std::unique_ptr<CKRTDoc> document, bool shown);
    void OpenNewLanguage(int language, int kind);
    void RemoveDocument(CKRTDoc& document);
    bool SaveConvertedProject();
    void UpdateCaption();

    WorkshopHost* m_host = nullptr;
    WorkshopSettings m_settings;
    platform::RecentFileList m_recent;
    platform::StringTable m_englishTexts;
    platform::StringTable m_libraryTexts;
    platform::StringTable m_designerTexts;
    std::string m_programDir;
    std::string m_tempDir;
    std::string m_projectFile;
    std::string m_projectDir;
    std::string m_mode = "g";
    bool m_compiledMode = false;
    std::string m_compiledFolder;
    bool m_languageSettingsModified = false;
    CLanguageData m_languages;
    int m_languageCount = 0;
    CFuncs m_funcs;
    int m_textKind = StandardTexts;
    int m_viewMode = 1;
    int m_loadState = 0;
    std::map<int, QFont> m_charsetFonts;
    uint32_t m_columnOrder = 0xFF0001;
    platform::MarginRect m_margins{};
    platform::PaperSize m_paper{};
    platform::ReportPrinter m_printer{m_margins, m_paper};
    std::vector<std::unique_ptr<CKRTDoc>> m_documents;
};
