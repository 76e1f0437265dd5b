#pragma once

#include <functional>
#include <string>
#include <vector>

// The commands of the designer's main window: every command of the menus, the toolbars
// and the mask tree's popup, with its texts, when it is enabled, what mark it carries and
// whether the part of the designer that handles it exists yet. The windows build their
// menus and bars from these tables and ask IsCommandEnabled on every update, so the rules
// are tested without a display.

namespace FrameCommand {
// The application's own commands.
inline constexpr int About = 57664;
inline constexpr int ProjectNew = 33142;
inline constexpr int ProjectOpen = 33140;
inline constexpr int ProjectClose = 33141;
inline constexpr int ProjectSave = 33143;
inline constexpr int ProjectSaveAs = 33144;
inline constexpr int RecentFirst = 57616;
inline constexpr int RecentLast = 57631;
inline constexpr int ProjectNotes = 32796;
inline constexpr int ProjectInfo = 32807;
inline constexpr int PanelSettings = 32882;
inline constexpr int ProjectLanguages = 32905;
inline constexpr int Passwords = 32931;
inline constexpr int MaskOpen = 57601;
inline constexpr int MaskNew = 57600;
inline constexpr int PrinterSetup = 57606;
inline constexpr int MaskInfo = 32853;
inline constexpr int AppExit = 57665;
// The frame's commands.
inline constexpr int PanelType = 32780;
inline constexpr int PlcSheet = 32785;
inline constexpr int TagProperties = 32789;
inline constexpr int Options = 32790;
inline constexpr int StandardTexts = 32800;
inline constexpr int HelpTexts = 32877;
inline constexpr int ErrorTexts = 32883;
inline constexpr int DataBlocks = 32806;
inline constexpr int MaskFiles = 32854;
inline constexpr int EditorSettings = 32856;
inline constexpr int EditorSettingsButton = 32969;
inline constexpr int Compile = 32857;
inline constexpr int Find = 32859;
inline constexpr int FindButton = 32966;
inline constexpr int ShowObjectKinds = 32866;
inline constexpr int PaletteSheet = 32869;
inline constexpr int ProjectTools = 32870;
inline constexpr int SecondToolBar = 32888;
inline constexpr int RemoveOutsideObjects = 32894;
inline constexpr int SaveAll = 32896;
inline constexpr int UploadSources = 32897;
inline constexpr int DownloadToFolder = 32899;
inline constexpr int EditHelpWindows = 32906;
inline constexpr int PrintForms = 32908;
inline constexpr int RuntimeHelp = 32910;
inline constexpr int UploadData = 32911;
inline constexpr int ZoomToolBar = 32920;
inline constexpr int PrinterDefinitions = 32928;
inline constexpr int ReleaseNotes = 32932;
inline constexpr int TagLabelsMode1 = 32936;
inline constexpr int ProjectDocumentation = 32941;
inline constexpr int PackArchive = 32942;
inline constexpr int UnpackArchive = 32943;
inline constexpr int CurveArchives = 32944;
inline constexpr int StartInspector = 32945;
inline constexpr int OverviewBar = 32949;
inline constexpr int CloseAllMasks = 32950;
inline constexpr int TreeCloseMask = 32956;
inline constexpr int TreeSaveMask = 32957;
inline constexpr int TreeSaveMaskAs = 32958;
inline constexpr int TreeOpenMask = 32959;
inline constexpr int TreeMaskInfo = 32961;
inline constexpr int TreeAllMaskSettings = 32962;
inline constexpr int TreePrintMask = 32963;
inline constexpr int SerialDownload = 32964;
inline constexpr int FirmwareDownload = 32967;
inline constexpr int TagLabelsMode2 = 32970;
inline constexpr int AllMaskSettings = 32972;
inline constexpr int MainToolBar = 59392;
inline constexpr int StatusBar = 59393;
// The window and help commands of the frame.
inline constexpr int WindowArrange = 57649;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;
inline constexpr int HelpFinder = 57667;
inline constexpr int ContextHelp = 57669;
// The mask view commands of the zoom toolbar (the mask editor's).
inline constexpr int AlignLeft = 32913;
inline constexpr int AlignRight = 32914;
inline constexpr int AlignTop = 32915;
inline constexpr int AlignBottom = 32916;
inline constexpr int CentreHorizontally = 32918;
inline constexpr int CentreVertically = 32919;
inline constexpr int SameWidth = 32810;
inline constexpr int SameHeight = 32778;
inline constexpr int SameSize = 32779;
inline constexpr int SpaceEvenly = 32811;
inline constexpr int BringToFront = 1266;
inline constexpr int SendToBack = 1268;
inline constexpr int ZoomIn = 32952;
inline constexpr int ZoomOut = 32953;
inline constexpr int ShowGrid = 32951;
inline constexpr int RedrawMask = 32946;
}  // namespace FrameCommand

// When a command may be given. Decision: every command that works on the project is
// enabled only while a project is open, whichever table lists it as always enabled.
enum class CommandEnabling {
    Always,
    ProjectOpen,
    ProjectAndPlcConnections,
    ProjectAndInputKindNot1,
    ProjectAndInputKindNot2,
    ActiveMask,
    TreeMaskSelected,
    TreeMaskSelectedAndOpen,
    RecentFiles,
};

// The check or radio mark a command carries.
enum class CommandMark {
    None,
    MainToolBarVisible,
    SecondToolBarVisible,
    ZoomToolBarVisible,
    StatusBarVisible,
    OverviewBarVisible,
    ObjectKindLabels,
    TagLabelMode1,
    TagLabelMode2,
    HelpWindowEditing,
};

// Who runs a command. While the part of the designer that handles it is not there the
// command is shown and disabled; a sheet whose pages other parts install tells itself
// whether it is there (the application's sheets, the project-tools sheet).
enum class CommandHandler {
    Built,
    NotBuilt,
    InstalledSheet,
};

struct FrameCommandInfo {
    int id = 0;
    // The menu text (with its "&" shortcut), which names the command in its tool tip too,
    // and the status line prompt.
    unsigned captionId = 0;
    unsigned promptId = 0;
    CommandEnabling enabling = CommandEnabling::Always;
    CommandMark mark = CommandMark::None;
    bool radioMark = false;
    CommandHandler handler = CommandHandler::Built;
};

// What the enabling rules and marks look at.
struct FrameState {
    bool projectOpen = false;
    int plcConnections = 0;
    // The two-bit input kind of the current panel, -1 without one.
    int panelInputKind = -1;
    bool activeMask = false;
    bool overviewBarExists = false;
    bool treeMaskSelected = false;
    bool treeMaskOpen = false;
    int recentFiles = 0;
    bool mainToolBarVisible = false;
    bool secondToolBarVisible = false;
    bool zoomToolBarVisible = false;
    bool statusBarVisible = false;
    bool overviewBarVisible = false;
    bool objectKindLabels = false;
    int tagLabelMode = 0;
    bool helpWindowEditing = false;
    // Whether the installed sheet of that command is there; none: not there.
    std::function<bool(int)> isSheetAvailable;
};

// Every command, each once, recent files as their first id.
const std::vector<FrameCommandInfo>& FrameCommandTable();
// The command of that id (a recent-file id gives the first one), nullptr when unknown.
const FrameCommandInfo* FindFrameCommand(int id);

bool IsCommandEnabled(const FrameCommandInfo& command, const FrameState& state);
bool IsCommandEnabled(int id, const FrameState& state);
bool IsCommandChecked(const FrameCommandInfo& command, const FrameState& state);

// A menu of the menu bar: its title and its entries, 0 a separator; RecentFirst stands
// for the recent project entries.
struct FrameMenu {
    unsigned titleId = 0;
    std::vector<int> entries;
};
const std::vector<FrameMenu>& FrameMenuLayout();

// Toolbar buttons, 0 a separator.
const std::vector<int>& MainToolBarButtons();
const std::vector<int>& SecondToolBarButtons();
// The zoom toolbar's 19 buttons; the zoom combo takes the place of ZoomComboSlot.
const std::vector<int>& ZoomToolBarButtons();
inline constexpr int ZoomComboSlot = 13;
// The mask tree's popup menu.
const std::vector<int>& MaskTreePopupEntries();

// The menu text of a recent project: "&1 path" for the first.
std::string RecentFileCaption(int index, const std::string& path);

// The title of the status bar's message pane when nothing else is shown.
unsigned ReadyTextId();
// The caption of the disabled entry that stands in the menu while no project is recent.
unsigned NoRecentFileTextId();
