#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QPointer>

#include "designer/app/AppFrame.h"
#include "designer/app/FrameCommands.h"
#include "platform/InstanceServer.h"

class CLanguageData;
class CMaskData;
class CMaskTreeBar;
class MaskDocument;
class COverviewBar;
class CVantrelApp;
class CZoomToolBar;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// The designer's main window: the menus, the two toolbars, the zoom bar, the status
// panes and the project overview, every command of the designer routed, and the window
// other programs find by its class and caption.
class CMainFrame : public QMainWindow, public AppFrame {
    Q_OBJECT

public:
    // The profile name of the bar layout.
    static constexpr char kBarStateSection[] = "Settings\\ToolBars2";
    static constexpr char kBarStateEntry[] = "State";

    // Installs itself as the application's frame; the destructor takes it out again.
    explicit CMainFrame(CVantrelApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The release notes in the program folder's help pages.
    void ShowReleaseNotes();
    // The title: the application title, and " - " and the project file when one is open.
    QString FrameTitle() const;
    void UpdateTitle();

    // AppFrame.
    std::string GetTitle() const override;
    void SetTitle(const std::string& title) override;
    void SetStatusPane(int pane, const std::string& text) override;
    bool RunPanelTypeDialog() override;
    void CloseModelessWindows() override;
    void RefreshMaskTree() override;
    void ClearMaskTree() override;
    void UpdateCommands() override;
    std::unique_ptr<platform::Progress> CreateProgress(int captionId) override;

    // The language's name in pane 3 when the index lies inside the table.
    void ShowLanguageInStatusBar(const CLanguageData& languages, int index);

    // The two modeless windows tell the frame when they go.
    void ClearCompileDlg() { m_compileDlg.clear(); }
    // Makes the compile window (a CompileWindow, shown) over the frame. Without one the
    // compile command stays disabled.
    using CompileWindowFactory = std::function<QWidget*(QWidget* parent)>;
    void SetCompileWindowFactory(CompileWindowFactory factory) { m_compileWindowFactory = std::move(factory); }
    // Runs the printer sheet (command 32928); without one the command stays disabled.
    void SetPrinterSheet(std::function<void()> run)
    {
        m_printerSheet = std::move(run);
        UpdateCommands();
    }
    QWidget* CompileDlg() const { return m_compileDlg; }
    void ClearToolsSheet() { m_toolsSheet.clear(); }

    // The check of the compiled project before the inspector starts (the transfer's);
    // 1 and 2 end the start, 4 compiles first, anything else goes on. Without one the
    // start goes on.
    void SetBuildStateCheck(std::function<int()> check) { m_buildStateCheck = std::move(check); }
    // What the inspector start and the downloads do first: the save question, the saves of
    // the modified masks and the build-state check, compiling when it asks for it. False
    // when the command ends there (a save failed or the check said stop).
    bool PrepareCompiledProject();
    // The command runs through a subsystem's handler (the archive commands); without one
    // it stays disabled.
    void InstallCommandHandler(int id, std::function<void()> run);
    // The panel transfer's download of a firmware file (runtime and firmware). Without one
    // the firmware command tells the user that the file was not sent.
    void SetFirmwareDownload(std::function<void(const std::string&)> download)
    {
        m_firmwareDownload = std::move(download);
    }
    // The firmware command's file dialog: title, filter and start folder give the chosen
    // path, empty when cancelled. Without one a file dialog asks.
    using FirmwareFileChooser = std::function<QString(const QString&, const QString&, const QString&)>;
    void SetFirmwareFileChooser(FirmwareFileChooser chooser) { m_firmwareFileChooser = std::move(chooser); }

    // The mask editor's active view runs the mask view commands: run gives it the command
    // (false when nothing ran it), state answers its MaskCommandState bits. Without them,
    // or with no mask active, those commands are disabled.
    void InstallMaskCommandHandler(std::function<bool(int)> run, std::function<int(int)> state);
    // The mask view commands take the state of the active view again; the frame does so
    // on its own after each command, on a change of the active window and while idle.
    void UpdateMaskCommands();

    // Runs a command as its menu entry would.
    void OnCommand(int id);
    // The all-mask settings sheet with that mask preselected (may be empty) and that page
    // first; every change the user makes goes into the masks after OK, and the mask tree
    // is built again. Nothing happens while the sheet's pages are not installed.
    void EditAllMaskSettings(const std::string& preselected, int firstPage);
    // The state the enabling rules look at, gathered from the application and the bars.
    FrameState CurrentState() const;

    // A recent-file id gives that entry; the stand-in shown while the list is empty has
    // the first id as well.
    QAction* Action(int id) const;
    QAction* RecentStandIn() const { return m_recentStandIn; }
    QMenu* Menu(int index) const;
    int MenuCount() const { return static_cast<int>(m_menus.size()); }
    QLabel* StatusPane(int pane) const;
    QToolBar* MainToolBar() const { return m_mainToolBar; }
    QToolBar* SecondToolBar() const { return m_secondToolBar; }
    // The area of the mask windows.
    QMdiArea* MdiArea() const { return m_mdiArea; }
    CZoomToolBar* ZoomBar() const { return m_zoomToolBar; }
    COverviewBar* OverviewBar() const { return m_overviewBar; }
    CMaskTreeBar* MaskTreeBar() const { return m_maskTreeBar; }
    QMenu* MaskTreePopup() const { return m_maskTreePopup; }
    QWidget* ToolsSheet() const { return m_toolsSheet; }

    // The bar of the drawing tools.
    QToolBar* DrawingToolBar() const { return m_drawingToolBar; }

    // Saves and restores the bar layout under kBarStateSection.
    void SaveBarState() const;
    bool RestoreBarState();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ListenForLookups();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void FitStatusPane(int pane, const std::string& text);
    void CreateOverviewBar();
    void FillRecentFiles(QMenu* menu);
    QToolBar* MakeToolBar(const QString& title, const QString& name, const std::vector<int>& buttons);
    void ToggleBar(QWidget* bar);
    void ToggleDisplaySetting(int id);
    void SetEditingShortcuts();
    void ArrangeMaskWindows(int id);
    void FitCascadedMaskWindows();
    void ArrangeMinimisedWindows();
    void ShowMaskTreePopup(const QPoint& globalPosition);
    void OpenMaskFromTree(const QByteArray& maskName);
    void OnAppAbout();
    void OnPrinterSetup();
    void OnRuntimeHelp();
    void OpenHelpPage(const std::string& path);
    void OnHelpFinder();
    // The save question of the commands that need saved files; false when cancelled or
    // when the save failed.
    bool AskToSaveProject();
    void OnStartInspector();
    void OnPlcSheet();
    // The panel type dialog; true when closed with OK.
    bool OnPanelType();
    void OnFirmwareDownload();
    QString ChooseFirmwareFile(const QString& extension);
    void OnProjectTools();
    // The compile window the frame keeps, made on first use, runs a new compile.
    void OnCompile();
    bool IsCompileAvailable() const;
    void OnAllMaskSettings();
    bool OpenTreeMaskInWindow(const CMaskData& entry);
    void OnTreeAllMaskSettings();
    void OnTreeMaskInfo();
    void ShowMaskInformation(MaskDocument& document);
    // The mask tree's popup commands on the selected mask.
    void OnTreeMaskCommand(int id);
    void OnMaskInfo();
    // Whether a sheet of the settings subsystem's pages can run now.
    bool HasSettingsPages(int id) const;
    bool CloseFrame();

    CVantrelApp& m_app;
    // Lets the workshop find this window by its class and caption, and the designer's
    // own lookups ask it to close.
    platform::InstanceServer m_instance;
    std::map<int, QAction*> m_actions;
    std::vector<QMenu*> m_menus;
    QMenu* m_projectMenu = nullptr;
    QAction* m_recentMarker = nullptr;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentStandIn = nullptr;
    QMenu* m_maskTreePopup = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_secondToolBar = nullptr;
    QToolBar* m_drawingToolBar = nullptr;
    CZoomToolBar* m_zoomToolBar = nullptr;
    CMaskTreeBar* m_maskTreeBar = nullptr;
    COverviewBar* m_overviewBar = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    std::array<QLabel*, 4> m_panes{};
    QPointer<QWidget> m_compileDlg;
    QPointer<QWidget> m_toolsSheet;
    CompileWindowFactory m_compileWindowFactory;
    std::function<void()> m_printerSheet;
    std::function<int()> m_buildStateCheck;
    std::map<int, std::function<void()>> m_commandHandlers;
    std::function<void(const std::string&)> m_firmwareDownload;
    FirmwareFileChooser m_firmwareFileChooser;
    std::function<bool(int)> m_runMaskCommand;
    std::function<int(int)> m_maskCommandState;
    // Updates the mask view commands while the program waits, as the view changes them
    // with every click and key.
    QTimer* m_idleUpdate = nullptr;
    bool m_closing = false;
};
