/*
 * Describes the commands of the main window as tables and answers from them whether a command is
 * enabled or checked. kCommands holds the rows; menus, toolbars and the tree popup are lists of
 * ids that lead back to those rows through FindFrameCommand. A row names a rule for enabling, a
 * rule for the check mark and a kind of handler, and IsCommandEnabled and IsCommandChecked
 * evaluate these against a FrameState given by the caller. No command is carried out here. A new
 * command needs a row in the table and its id in the lists that should show it.
 */
#include "designer/app/FrameCommands.h"

#include <algorithm>

#include "designer/base/TextResources.h"

namespace {

// Each row gives the id, two text ids, the enabling rule, the mark rule, a flag and the handler,
// in the member order of FrameCommandInfo, so the columns cannot be rearranged here alone. The
// second text id is the first plus 200 where the first lies from 41000 to 41087, and plus 1 in the
// other rows, as with 43504 and 43505. Rows with the enabling rule MaskView also have the handler
// MaskView. The flag is false in every row without a mark and in the five rows whose mark tells
// that a bar is visible.
const std::vector<FrameCommandInfo> kCommands = {
    {33142, TextId(41000), TextId(41200), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {33140, TextId(41001), TextId(41201), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {33141, TextId(41002), TextId(41202), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {33143, TextId(41003), TextId(41203), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {33144, TextId(41004), TextId(41204), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {32807, TextId(41005), TextId(41205), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32796, TextId(41006), TextId(41206), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32780, TextId(41007), TextId(41207), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {32882, TextId(41008), TextId(41208), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32905, TextId(41009), TextId(41209), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32931, TextId(41010), TextId(41210), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32908, TextId(41011), TextId(41211), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32928, TextId(41012), TextId(41212), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32941, TextId(41013), TextId(41213), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {57606, TextId(41014), TextId(41214), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {32942, TextId(41015), TextId(41215), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32943, TextId(41016), TextId(41216), CommandEnabling::Always, CommandMark::None, false, CommandHandler::InstalledSheet},
    {57616, TextId(41017), TextId(41217), CommandEnabling::RecentFiles, CommandMark::None, false, CommandHandler::Built},
    {57665, TextId(41018), TextId(41218), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {57600, TextId(41019), TextId(41219), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {57601, TextId(41020), TextId(41220), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {57604, TextId(45901), TextId(45902), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {32896, TextId(41021), TextId(41221), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {32950, TextId(41022), TextId(41222), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {32853, TextId(41023), TextId(41223), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32972, TextId(41024), TextId(41224), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32894, TextId(41025), TextId(41225), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {32854, TextId(41026), TextId(41226), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32856, TextId(41027), TextId(41227), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32969, TextId(41028), TextId(41228), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32913, TextId(41029), TextId(41229), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32914, TextId(41030), TextId(41230), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32915, TextId(41031), TextId(41231), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32916, TextId(41032), TextId(41232), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32918, TextId(41033), TextId(41233), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32919, TextId(41034), TextId(41234), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32810, TextId(41035), TextId(41235), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32778, TextId(41036), TextId(41236), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32779, TextId(41037), TextId(41237), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32811, TextId(41038), TextId(41238), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {1266, TextId(41039), TextId(41239), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {1268, TextId(41040), TextId(41240), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32952, TextId(41041), TextId(41241), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32953, TextId(41042), TextId(41242), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32951, TextId(41043), TextId(41243), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32946, TextId(41044), TextId(41244), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57643, TextId(43504), TextId(43505), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57635, TextId(43506), TextId(43507), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57634, TextId(43508), TextId(43509), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57637, TextId(43510), TextId(43511), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57632, TextId(43512), TextId(43513), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57642, TextId(43514), TextId(43515), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32955, TextId(43516), TextId(43517), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32814, TextId(43518), TextId(43519), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57856, TextId(43520), TextId(43521), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32768, TextId(43522), TextId(43523), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32921, TextId(43524), TextId(43525), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {57607, TextId(43526), TextId(43527), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57608, TextId(43528), TextId(43529), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {57609, TextId(43530), TextId(43531), CommandEnabling::MaskView, CommandMark::None, false, CommandHandler::MaskView},
    {32770, TextId(43532), TextId(43533), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32912, TextId(43534), TextId(43535), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32776, TextId(43536), TextId(43537), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32777, TextId(43538), TextId(43539), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32831, TextId(43540), TextId(43541), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32794, TextId(43542), TextId(43543), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32820, TextId(43544), TextId(43545), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32801, TextId(43546), TextId(43547), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32855, TextId(43548), TextId(43549), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32834, TextId(43550), TextId(43551), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32835, TextId(43552), TextId(43553), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32836, TextId(43554), TextId(43555), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32837, TextId(43556), TextId(43557), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32838, TextId(43558), TextId(43559), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32839, TextId(43560), TextId(43561), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32840, TextId(43562), TextId(43563), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32841, TextId(43564), TextId(43565), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32842, TextId(43566), TextId(43567), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32844, TextId(43568), TextId(43569), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32843, TextId(43570), TextId(43571), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32845, TextId(43572), TextId(43573), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32846, TextId(43574), TextId(43575), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32875, TextId(43576), TextId(43577), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {32876, TextId(43578), TextId(43579), CommandEnabling::MaskView, CommandMark::MaskView, true, CommandHandler::MaskView},
    {59392, TextId(41045), TextId(41245), CommandEnabling::Always, CommandMark::MainToolBarVisible, false, CommandHandler::Built},
    {32888, TextId(41046), TextId(41246), CommandEnabling::Always, CommandMark::SecondToolBarVisible, false, CommandHandler::Built},
    {32920, TextId(41047), TextId(41247), CommandEnabling::Always, CommandMark::ZoomToolBarVisible, false, CommandHandler::Built},
    {59393, TextId(41048), TextId(41248), CommandEnabling::Always, CommandMark::StatusBarVisible, false, CommandHandler::Built},
    {32949, TextId(41049), TextId(41249), CommandEnabling::Always, CommandMark::OverviewBarVisible, false, CommandHandler::Built},
    {32866, TextId(41050), TextId(41250), CommandEnabling::Always, CommandMark::ObjectKindLabels, true, CommandHandler::Built},
    {32936, TextId(41051), TextId(41251), CommandEnabling::Always, CommandMark::TagLabelMode1, true, CommandHandler::Built},
    {32970, TextId(41052), TextId(41252), CommandEnabling::Always, CommandMark::TagLabelMode2, true, CommandHandler::Built},
    {32906, TextId(41053), TextId(41253), CommandEnabling::Always, CommandMark::HelpWindowEditing, true, CommandHandler::Built},
    {32789, TextId(41054), TextId(41254), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32800, TextId(41055), TextId(41255), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32877, TextId(41056), TextId(41256), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32883, TextId(41057), TextId(41257), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32785, TextId(41058), TextId(41258), CommandEnabling::ProjectAndPlcConnections, CommandMark::None, false, CommandHandler::Built},
    {32806, TextId(41059), TextId(41259), CommandEnabling::ProjectAndPlcConnections, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32944, TextId(41060), TextId(41260), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32859, TextId(41061), TextId(41261), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32966, TextId(41062), TextId(41262), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32869, TextId(41063), TextId(41263), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32870, TextId(41064), TextId(41264), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32857, TextId(41065), TextId(41265), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32790, TextId(41066), TextId(41266), CommandEnabling::Always, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32945, TextId(41067), TextId(41267), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::Built},
    {32964, TextId(41068), TextId(41268), CommandEnabling::ProjectAndInputKindNot2, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32899, TextId(41069), TextId(41269), CommandEnabling::ProjectAndInputKindNot1, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32967, TextId(41070), TextId(41270), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {32897, TextId(41071), TextId(41271), CommandEnabling::Always, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32911, TextId(41072), TextId(41272), CommandEnabling::ProjectOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {57650, TextId(41073), TextId(41273), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {57651, TextId(41074), TextId(41274), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {57649, TextId(41075), TextId(41275), CommandEnabling::ActiveMask, CommandMark::None, false, CommandHandler::Built},
    {57667, TextId(41076), TextId(41276), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {57669, TextId(41077), TextId(41277), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {32910, TextId(41078), TextId(41278), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {32932, TextId(41079), TextId(41279), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {57664, TextId(41080), TextId(41280), CommandEnabling::Always, CommandMark::None, false, CommandHandler::Built},
    {32959, TextId(41081), TextId(41281), CommandEnabling::TreeMaskSelected, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32956, TextId(41082), TextId(41282), CommandEnabling::TreeMaskSelectedAndOpen, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32957, TextId(41083), TextId(41283), CommandEnabling::TreeMaskSelected, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32958, TextId(41084), TextId(41284), CommandEnabling::TreeMaskSelected, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32961, TextId(41085), TextId(41285), CommandEnabling::TreeMaskSelected, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32962, TextId(41086), TextId(41286), CommandEnabling::TreeMaskSelected, CommandMark::None, false, CommandHandler::InstalledSheet},
    {32963, TextId(41087), TextId(41287), CommandEnabling::TreeMaskSelected, CommandMark::None, false, CommandHandler::InstalledSheet},
};

using namespace FrameCommand;

// Each menu is a title text id followed by its entries in order; a 0 stands between groups. The
// bare names come from the FrameCommand namespace. RecentFirst appears once and stands for the
// whole list of recent files. The fourth menu has the same tools as kDrawingToolBar in the same
// order, so a new tool belongs in both places.
const std::vector<FrameMenu> kMenus = {
    {TextId(41400),
     {ProjectNew, ProjectOpen, ProjectClose, ProjectSave, ProjectSaveAs, 0, ProjectInfo, ProjectNotes, PanelType,
      PanelSettings, ProjectLanguages, Passwords, 0, PrintForms, PrinterDefinitions, ProjectDocumentation, PrinterSetup,
      0, PackArchive, UnpackArchive, 0, RecentFirst, 0, AppExit}},
    {TextId(43500),
     {EditUndo, 0, EditCut, EditCopy, EditPaste, EditClear, 0, SelectAll, SelectNone, 0, Properties, InsertObject, 0,
      CancelTool}},
    {TextId(41401),
     {MaskNew, MaskOpen, MaskSaveAs, SaveAll, CloseAllMasks, 0, Print, PrintDirect, PrintPreview, 0, MaskInfo, AllMaskSettings,
      RemoveOutsideObjects, 0, PreviousPage, NextPage, 0, MaskFiles, EditorSettings}},
    {TextId(43501),
     {ToolSelect, ToolAreaSelect, 0, ToolText, ToolLine, ToolRectangle, ToolRoundRect, ToolEllipse, ToolPolygon,
      ToolBitmap, 0, ToolMaskChange, ToolButton, ToolSwitch, ToolFlagDisplay, ToolValueDisplay, ToolValueEntry,
      ToolBargraph, ToolCurveDiagram, ToolRecipe, ToolFunctionKey, ToolErrorWindow, ToolTextDisplay, ToolTimeDate,
      ToolHelpButton, ToolHelpWindow}},
    {TextId(43502),
     {ToFront, ToBack, OneForward, OneBackward, 0, AlignLeft, AlignRight, AlignTop, AlignBottom, 0, SameWidth,
      SameHeight, 0, Group, Ungroup, 0, Grid, SnapToGrid, DisplayOption}},
    {TextId(41402),
     {MainToolBar, SecondToolBar, ZoomToolBar, StatusBar, OverviewBar, 0, ShowObjectKinds, TagLabelsMode1,
      TagLabelsMode2, EditHelpWindows}},
    {TextId(41403),
     {TagProperties, StandardTexts, HelpTexts, ErrorTexts, 0, PlcSheet, DataBlocks, CurveArchives, 0, Find,
      PaletteSheet, ProjectTools, 0, Compile, 0, Options}},
    {TextId(41404),
     {StartInspector, 0, SerialDownload, DownloadToFolder, FirmwareDownload, 0, UploadSources, UploadData}},
    {TextId(41405), {WindowCascade, WindowTile, WindowArrange}},
    {TextId(41406), {HelpFinder, ContextHelp, 0, RuntimeHelp, ReleaseNotes, 0, About}},
};

// Every command here also appears in kMenus, so this toolbar adds none of its own. As in the
// menus, 0 divides groups.
const std::vector<int> kMainToolBar = {ProjectNew, ProjectOpen, ProjectSave, SaveAll, 0, PrinterSetup, 0,
                                       Compile, StartInspector, SerialDownload, 0, About, ContextHelp};

// FindButton is a constant apart from the Find of the menu, so a change to one entry does not
// reach the other. The last four entries are the label and help window switches that the sixth
// menu has too.
const std::vector<int> kSecondToolBar = {TagProperties, StandardTexts, HelpTexts, ErrorTexts, 0, PlcSheet,
                                         DataBlocks, 0, FindButton, 0, ShowObjectKinds, TagLabelsMode1,
                                         TagLabelsMode2, EditHelpWindows};

// The buttons of the zoom toolbar in their order; the combo stands at ZoomComboSlot.
const std::vector<int> kZoomToolBar = {AlignLeft, AlignRight, AlignTop,   AlignBottom,  SameWidth, SameHeight, ToFront,
                                       ToBack,    OneForward, OneBackward, Grid,        SnapToGrid, 0,
                                       EditorSettingsButton, 0, Group, Ungroup, PreviousPage, NextPage};

// The 24 tools stand here without any 0 between them, while the menu splits the same sequence into
// three groups.
const std::vector<int> kDrawingToolBar = {ToolSelect,       ToolAreaSelect,   ToolText,       ToolLine,
                                          ToolRectangle,    ToolRoundRect,    ToolEllipse,    ToolPolygon,
                                          ToolBitmap,       ToolMaskChange,   ToolButton,     ToolSwitch,
                                          ToolFlagDisplay,  ToolValueDisplay, ToolValueEntry, ToolBargraph,
                                          ToolCurveDiagram, ToolRecipe,       ToolFunctionKey, ToolErrorWindow,
                                          ToolTextDisplay,  ToolTimeDate,     ToolHelpButton, ToolHelpWindow};

// The Tree ids are constants apart from MaskOpen and MaskSaveAs of the menu. Enabling rules whose
// names start with TreeMask look at the mask selected in the tree, whereas ActiveMask looks at
// state.activeMask, so the two can differ at the same moment.
const std::vector<int> kMaskTreePopup = {TreeOpenMask, TreeCloseMask, TreeSaveMask, TreeSaveMaskAs, 0,
                                         TreeMaskInfo, TreeAllMaskSettings, TreePrintMask};

// Both ends belong to the range, so RecentLast still counts as a recent file.
bool IsRecentFileId(int id)
{
    return id >= RecentFirst && id <= RecentLast;
}

}  // namespace

// Hands out the table itself, not a copy. It is constant and lives until the program ends, so
// pointers to its rows stay valid. It is filled during static initialization, so initializers in
// other source files cannot count on it being ready.
const std::vector<FrameCommandInfo>& FrameCommandTable()
{
    return kCommands;
}

// Searches row by row and returns the first match, so a second row with the same id would never be
// reached. A null result means that no row has the id, and callers have to test for it.
const FrameCommandInfo* FindFrameCommand(int id)
{
    // Any id of the recent range is answered by the row of RecentFirst. The id member of that row
    // is then RecentFirst, not the id asked for, so a caller that needs the chosen file must keep
    // the original id.
    if (IsRecentFileId(id))
        id = RecentFirst;
    auto found = std::find_if(kCommands.begin(), kCommands.end(),
                              [id](const FrameCommandInfo& command) { return command.id == id; });
    return found == kCommands.end() ? nullptr : &*found;
}

// Two tests come before the enabling rule: the handler must be built, and a sheet command needs
// its sheet. Only then does the rule decide, so a row marked Always can still be off.
bool IsCommandEnabled(const FrameCommandInfo& command, const FrameState& state)
{
    if (command.handler == CommandHandler::NotBuilt)
        return false;
    // An empty isSheetAvailable counts as no sheet, and testing it first keeps an empty callback
    // from being called. Command 32790 has the rule Always but the handler InstalledSheet, so it
    // is off when the callback is absent or answers false.
    if (command.handler == CommandHandler::InstalledSheet &&
        !(state.isSheetAvailable && state.isSheetAvailable(command.id)))
        return false;
    // Each rule listed returns from its own case; a value without a case drops to the false after
    // the switch.
    switch (command.enabling) {
    case CommandEnabling::Always:
        return true;
    case CommandEnabling::ProjectOpen:
        return state.projectOpen;
    // An open project is not enough here: with plcConnections at 0, commands 32785 and 32806 stay
    // off.
    case CommandEnabling::ProjectAndPlcConnections:
        return state.projectOpen && state.plcConnections > 0;
    // The two input kind rules shut out one kind each. In an open project with panelInputKind 1,
    // command 32899 is off while 32964 passes its rule; with 2 it is the other way round, and with
    // any other value both pass.
    case CommandEnabling::ProjectAndInputKindNot1:
        return state.projectOpen && state.panelInputKind != 1;
    case CommandEnabling::ProjectAndInputKindNot2:
        return state.projectOpen && state.panelInputKind != 2;
    // activeMask counts only together with an open project, so a state that has the flag set while
    // no project is open gives false.
    case CommandEnabling::ActiveMask:
        return state.projectOpen && state.activeMask;
    // The selection counts only while the overview bar exists. Existing is enough:
    // overviewBarVisible is not asked, so hiding the bar does not turn these commands off.
    case CommandEnabling::TreeMaskSelected:
        return state.projectOpen && state.overviewBarExists && state.treeMaskSelected;
    // Command 32956 is the one row with this rule. It is off for a selected mask that is not open,
    // while the rule of the other tree commands already passes.
    case CommandEnabling::TreeMaskSelectedAndOpen:
        return state.projectOpen && state.overviewBarExists && state.treeMaskSelected && state.treeMaskOpen;
    // No open project is needed. One count answers for the whole recent range, because
    // FindFrameCommand gives all those ids the same row.
    case CommandEnabling::RecentFiles:
        return state.recentFiles > 0;
    // The state's callback decides per command and returns a set of bits, of which only Enabled is
    // read here. The tests run from left to right, so the callback is not called without an open
    // project and an active mask, nor when it is empty.
    case CommandEnabling::MaskView:
        return state.projectOpen && state.activeMask && state.maskCommandState &&
               (state.maskCommandState(command.id) & MaskCommandState::Enabled) != 0;
    }
    // Reached only by a rule value that has no case above; such a command is off.
    return false;
}

// For callers that know just the id. An id without a row gives false, so an entry added to a menu
// or toolbar list stays off until kCommands has a row for it.
bool IsCommandEnabled(int id, const FrameState& state)
{
    const FrameCommandInfo* command = FindFrameCommand(id);
    return command && IsCommandEnabled(*command, state);
}

// Looks only at the mark rule. Neither the handler nor the enabling rule is asked, so a command
// can be off and still show its mark. With objectKindLabels set, 32866 is checked whether or not a
// project is open.
bool IsCommandChecked(const FrameCommandInfo& command, const FrameState& state)
{
    switch (command.mark) {
    case CommandMark::None:
        return false;
    case CommandMark::MainToolBarVisible:
        return state.mainToolBarVisible;
    case CommandMark::SecondToolBarVisible:
        return state.secondToolBarVisible;
    case CommandMark::ZoomToolBarVisible:
        return state.zoomToolBarVisible;
    case CommandMark::StatusBarVisible:
        return state.statusBarVisible;
    // Both flags are needed: overviewBarVisible alone does not set the mark while the bar does not
    // exist.
    case CommandMark::OverviewBarVisible:
        return state.overviewBarExists && state.overviewBarVisible;
    case CommandMark::ObjectKindLabels:
        return state.objectKindLabels;
    // This mark and the next read the same tagLabelMode, so at most one of 32936 and 32970 is
    // checked. Mode 1 marks the first, mode 2 the second, and any other value, such as 0, neither.
    case CommandMark::TagLabelMode1:
        return state.tagLabelMode == 1;
    case CommandMark::TagLabelMode2:
        return state.tagLabelMode == 2;
    case CommandMark::HelpWindowEditing:
        return state.helpWindowEditing;
    case CommandMark::MaskView:
        // Without an active mask there is no view whose mark could show.
        return state.projectOpen && state.activeMask && state.maskCommandState &&
               (state.maskCommandState(command.id) & MaskCommandState::Checked) != 0;
    }
    return false;
}

// Code that walks the entries has to sort out each 0 before looking up a row, since no row in the
// table has the id 0. The same holds for the toolbar and popup lists that contain one.
const std::vector<FrameMenu>& FrameMenuLayout()
{
    return kMenus;
}

const std::vector<int>& MainToolBarButtons()
{
    return kMainToolBar;
}

const std::vector<int>& SecondToolBarButtons()
{
    return kSecondToolBar;
}

const std::vector<int>& DrawingToolBarButtons()
{
    return kDrawingToolBar;
}

// Positions in this list matter, because ZoomComboSlot refers to one of them: adding or removing
// an entry ahead of that slot changes which buttons the combo stands between.
const std::vector<int>& ZoomToolBarButtons()
{
    return kZoomToolBar;
}

const std::vector<int>& MaskTreePopupEntries()
{
    return kMaskTreePopup;
}

// index counts from 0 while the caption counts from 1. Index 0 with the path "R&D.prj" gives "&1
// R&&D.prj", index 8 is the last with a shortcut, and index 9 gives "10 R&&D.prj".
std::string RecentFileCaption(int index, const std::string& path)
{
    // Shortcuts 1 to 9 as the menus of the desktop number them; "&&" keeps a "&" of the
    // path from becoming one.
    std::string escaped;
    // Going byte by byte also suits UTF-8 paths, as no byte of a multi-byte character equals '&'.
    for (char c : path) {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    // From the tenth entry on there is no shortcut, since the mark covers a single character:
    // "&10" would take the 1 that the first entry already uses.
    if (index < 9)
        return "&" + std::to_string(index + 1) + " " + escaped;
    return std::to_string(index + 1) + " " + escaped;
}

// Gives the id of the title, not the text itself. The number follows directly on 43500 to 43502,
// which are menu titles in kMenus.
unsigned DrawingToolBarTitleId()
{
    return TextId(43503);
}

// An id without a row gives false, as the null test comes first. With the present table this picks
// the same commands as the enabling rule MaskView, since both columns carry that value in the same
// rows.
bool IsMaskViewCommand(int id)
{
    const FrameCommandInfo* command = FindFrameCommand(id);
    return command && command->handler == CommandHandler::MaskView;
}

unsigned ReadyTextId()
{
    return TextId(41410);
}

// The table must keep a row for RecentFirst, because the lookup result is used directly here. The
// text is the caption of that row, so changing the row's caption changes this answer as well.
unsigned NoRecentFileTextId()
{
    return FindFrameCommand(RecentFirst)->captionId;
}
