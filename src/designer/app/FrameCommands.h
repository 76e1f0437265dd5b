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
inline constexpr int MaskSaveAs = 57604;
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
// The commands of the active mask view (the mask editor's): arranging, aligning, sizing,
// grouping, the grid and the pages, as the zoom toolbar holds them.
inline constexpr int AlignLeft = 32913;
inline constexpr int AlignRight = 32914;
inline constexpr int AlignTop = 32915;
inline constexpr int AlignBottom = 32916;
inline constexpr int SameWidth = 32918;
inline constexpr int SameHeight = 32919;
inline constexpr int ToFront = 32810;
inline constexpr int ToBack = 32778;
inline constexpr int OneForward = 32779;
inline constexpr int OneBackward = 32811;
inline constexpr int Grid = 1266;
inline constexpr int SnapToGrid = 1268;
inline constexpr int Group = 32952;
inline constexpr int Ungroup = 32953;
inline constexpr int PreviousPage = 32951;
inline constexpr int NextPage = 32946;
// Editing, printing and the display option of the mask view.
inline constexpr int EditUndo = 57643;
inline constexpr int EditCut = 57635;
inline constexpr int EditCopy = 57634;
inline constexpr int EditPaste = 57637;
inline constexpr int EditClear = 57632;
inline constexpr int SelectAll = 57642;
inline constexpr int SelectNone = 32955;
inline constexpr int Properties = 32814;
inline constexpr int InsertObject = 57856;
inline constexpr int CancelTool = 32768;
inline constexpr int DisplayOption = 32921;
inline constexpr int Print = 57607;
inline constexpr int PrintDirect = 57608;
inline constexpr int PrintPreview = 57609;
// The drawing tools, in the order of the object kinds they draw (select 0 ... help window 23).
inline constexpr int ToolSelect = 32770;
inline constexpr int ToolAreaSelect = 32912;
inline constexpr int ToolText = 32776;
inline constexpr int ToolLine = 32777;
inline constexpr int ToolRectangle = 32831;
inline constexpr int ToolRoundRect = 32794;
inline constexpr int ToolEllipse = 32820;
inline constexpr int ToolPolygon = 32801;
inline constexpr int ToolBitmap = 32855;
inline constexpr int ToolMaskChange = 32834;
inline constexpr int ToolButton = 32835;
inline constexpr int ToolSwitch = 32836;
inline constexpr int ToolFlagDisplay = 32837;
inline constexpr int ToolValueDisplay = 32838;
inline constexpr int ToolValueEntry = 32839;
inline constexpr int ToolBargraph = 32840;
inline constexpr int ToolCurveDiagram = 32841;
inline constexpr int ToolRecipe = 32842;
inline constexpr int ToolFunctionKey = 32844;
inline constexpr int ToolErrorWindow = 32843;
inline constexpr int ToolTextDisplay = 32845;
inline constexpr int ToolTimeDate = 32846;
inline constexpr int ToolHelpButton = 32875;
inline constexpr int ToolHelpWindow = 32876;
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
    // The active mask view decides (MaskCommandState), and only while a project is open.
    MaskView,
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
    // The active mask view's mark (MaskCommandState).
    MaskView,
};

// Who runs a command. While the part of the designer that handles it is not there the
// command is shown and disabled; a sheet whose pages other parts install tells itself
// whether it is there (the application's sheets, the project-tools sheet).
enum class CommandHandler {
    Built,
    NotBuilt,
    InstalledSheet,
    // The active mask view runs it, through the handler the mask editor installs.
    MaskView,
};

// What the active mask view answers about one of its commands: bits of these.
namespace MaskCommandState {
inline constexpr int Enabled = 1;
inline constexpr int Checked = 2;
}  // namespace MaskCommandState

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
    // The MaskCommandState bits of a mask view command; none: no mask view, all clear.
    std::function<int(int)> maskCommandState;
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
// The drawing tools' bar: the 24 tools in the order of their object kinds.
const std::vector<int>& DrawingToolBarButtons();
// The zoom toolbar's 19 buttons; the zoom combo takes the place of ZoomComboSlot.
const std::vector<int>& ZoomToolBarButtons();
inline constexpr int ZoomComboSlot = 13;
// The mask tree's popup menu.
const std::vector<int>& MaskTreePopupEntries();

// The menu text of a recent project: "&1 path" for the first.
std::string RecentFileCaption(int index, const std::string& path);

// The title of the drawing tools' bar.
unsigned DrawingToolBarTitleId();
// Whether the active mask view runs the command.
bool IsMaskViewCommand(int id);

// The title of the status bar's message pane when nothing else is shown.
unsigned ReadyTextId();
// The caption of the disabled entry that stands in the menu while no project is recent.
unsigned NoRecentFileTextId();
