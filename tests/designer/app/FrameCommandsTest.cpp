/*
 * Checks the command table of the main frame and the rules that enable, mark and place its
 * commands. A test fills a FrameState with what the frame knows, such as the open project,
 * connections, active mask and tree selection, and asks IsCommandEnabled or IsCommandChecked. Two
 * things decide together: the enabling rule of the entry and its handler, which may in addition
 * require an installed sheet or an answer from the mask view. Where a rule is to be seen alone,
 * the test changes the handler in a copy of the entry. The rest compares menus, bars and text
 * numbers with the table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace {

FrameState NoProject()
{
    // The default state has no project, no mask, no recent files and no function that answers for
    // sheets.
    return FrameState{};
}

// Opens a project and nothing else: no mask, no tree selection and no sheets. Input kind 0 allows
// both kinds of download, so it does not disturb tests about other conditions.
FrameState OpenProject(int plcConnections = 0, int inputKind = 0)
{
    FrameState state;
    state.projectOpen = true;
    state.plcConnections = plcConnections;
    state.panelInputKind = inputKind;
    return state;
}

// A command with the expected answer in each of the two base states.
struct EnablingCase {
    int id;
    bool noProject;
    bool projectOpen;
};

}  // namespace

TEST(FrameCommands, ProjectCommandsNeedAnOpenProjectAndTheOthersDoNot)
{
    // Neither state offers a sheet, so a command expected as true here must not depend on one.
    const EnablingCase cases[] = {
        {FrameCommand::ProjectNew, true, true},        {FrameCommand::ProjectOpen, true, true},
        {FrameCommand::ProjectClose, false, true},     {FrameCommand::ProjectSave, false, true},
        {FrameCommand::ProjectSaveAs, false, true},    {FrameCommand::StartInspector, false, true},
        {FrameCommand::About, true, true},             {FrameCommand::PrinterSetup, true, true},
        {FrameCommand::ReleaseNotes, true, true},      {FrameCommand::RuntimeHelp, true, true},
        {FrameCommand::MainToolBar, true, true},       {FrameCommand::SecondToolBar, true, true},
        {FrameCommand::ZoomToolBar, true, true},       {FrameCommand::OverviewBar, true, true},
        {FrameCommand::StatusBar, true, true},         {FrameCommand::ShowObjectKinds, true, true},
        {FrameCommand::TagLabelsMode1, true, true},    {FrameCommand::TagLabelsMode2, true, true},
        {FrameCommand::EditHelpWindows, true, true},   {FrameCommand::AppExit, true, true},
        {FrameCommand::HelpFinder, true, true},        {FrameCommand::ContextHelp, true, true},
    };
    for (const EnablingCase& c : cases) {
        EXPECT_EQ(IsCommandEnabled(c.id, NoProject()), c.noProject) << c.id;
        EXPECT_EQ(IsCommandEnabled(c.id, OpenProject()), c.projectOpen) << c.id;
    }
}

TEST(FrameCommands, EveryCommandThatNeedsAProjectIsDisabledWithoutOne)
{
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        // These two rules do not look at the project, so their commands may be enabled without
        // one.
        if (command.enabling == CommandEnabling::Always || command.enabling == CommandEnabling::RecentFiles)
            continue;
        // Grants connections, mask, tree selection and sheets, so that a command whose rule
        // forgets the project would show up as enabled.
        FrameState everythingButAProject = NoProject();
        everythingButAProject.plcConnections = 2;
        everythingButAProject.panelInputKind = 0;
        everythingButAProject.activeMask = true;
        everythingButAProject.overviewBarExists = true;
        everythingButAProject.treeMaskSelected = true;
        everythingButAProject.treeMaskOpen = true;
        everythingButAProject.isSheetAvailable = [](int) { return true; };
        EXPECT_FALSE(IsCommandEnabled(command, everythingButAProject)) << command.id;
    }
}

TEST(FrameCommands, PlcCommandsNeedAConnection)
{
    // The PLC sheet and the data blocks wait for their sheets; their rule is checked on a
    // built copy of their entries.
    for (int id : {FrameCommand::PlcSheet, FrameCommand::DataBlocks}) {
        // A copy, because the pointer leads into the table shared by all tests. Setting the
        // handler to Built takes away the wait for a sheet and leaves the rule on project and
        // connections to decide.
        FrameCommandInfo command = *FindFrameCommand(id);
        EXPECT_EQ(command.enabling, CommandEnabling::ProjectAndPlcConnections);
        EXPECT_FALSE(IsCommandEnabled(command, OpenProject(0))) << id;
        command.handler = CommandHandler::Built;
        EXPECT_FALSE(IsCommandEnabled(command, OpenProject(0))) << id;
        EXPECT_TRUE(IsCommandEnabled(command, OpenProject(1))) << id;
        EXPECT_FALSE(IsCommandEnabled(command, NoProject())) << id;
    }
}

TEST(FrameCommands, DownloadsFollowThePanelInputKind)
{
    struct Case {
        int inputKind;
        bool serial;
        bool folder;
    };
    // Kind 1 rules out the folder download and kind 2 the serial one; other values, including 3
    // and the out-of-range -1, allow both.
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, true, true}, {-1, true, true}};
    FrameCommandInfo serial = *FindFrameCommand(FrameCommand::SerialDownload);
    FrameCommandInfo folder = *FindFrameCommand(FrameCommand::DownloadToFolder);
    // Still the table's handler, which asks for an installed sheet, and this state has none.
    EXPECT_FALSE(IsCommandEnabled(serial, OpenProject())) << "the transfer has not installed its download";
    serial.handler = CommandHandler::Built;
    folder.handler = CommandHandler::Built;
    for (const Case& c : cases) {
        EXPECT_EQ(IsCommandEnabled(serial, OpenProject(0, c.inputKind)), c.serial) << c.inputKind;
        EXPECT_EQ(IsCommandEnabled(folder, OpenProject(0, c.inputKind)), c.folder) << c.inputKind;
    }
}

TEST(FrameCommands, EveryCommandOfTheMainFrameIsBuilt)
{
    // A handler that waits for an installed sheet also counts as built; just NotBuilt is refused.
    for (const FrameCommandInfo& command : FrameCommandTable())
        EXPECT_NE(command.handler, CommandHandler::NotBuilt) << command.id;
}

TEST(FrameCommands, TheProjectDocumentationWaitsForAnOpenProjectAndItsSheet)
{
    const FrameCommandInfo* command = FindFrameCommand(FrameCommand::ProjectDocumentation);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->handler, CommandHandler::InstalledSheet);
    FrameState open = OpenProject(1, 0);
    // Answers for this one number, so the command is enabled only if the frame asks with the
    // command's own id.
    open.isSheetAvailable = [](int id) { return id == FrameCommand::ProjectDocumentation; };
    EXPECT_TRUE(IsCommandEnabled(*command, open));
    FrameState closed;
    closed.isSheetAvailable = open.isSheetAvailable;
    EXPECT_FALSE(IsCommandEnabled(*command, closed));
    // An empty function means that no sheet is available; it must be tested before the call, as
    // calling it would throw.
    open.isSheetAvailable = nullptr;
    EXPECT_FALSE(IsCommandEnabled(*command, open));
}

TEST(FrameCommands, TagDataBlockAndFindCommandsWaitForTheirInstalledSheets)
{
    const int installed[] = {FrameCommand::TagProperties, FrameCommand::DataBlocks,    FrameCommand::Find,
                             FrameCommand::FindButton,    FrameCommand::CurveArchives, FrameCommand::SerialDownload,
                             FrameCommand::PrintForms,    FrameCommand::MaskFiles};
    // One connection is given to both states because DataBlocks needs it; the two then differ in
    // the sheets alone.
    FrameState without = OpenProject(1, 0);
    FrameState with = OpenProject(1, 0);
    with.isSheetAvailable = [](int) { return true; };
    for (int id : installed) {
        EXPECT_EQ(FindFrameCommand(id)->handler, CommandHandler::InstalledSheet) << id;
        EXPECT_FALSE(IsCommandEnabled(id, without)) << id;
        EXPECT_TRUE(IsCommandEnabled(id, with)) << id;
    }
    // An available sheet does not replace the other conditions: without a connection DataBlocks is
    // disabled again, while TagProperties does not care.
    with.plcConnections = 0;
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::DataBlocks, with));
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::TagProperties, with));
}

// The options, the editor settings and the palette come with the settings sheets; the
// options need no project, the others do.
TEST(FrameCommands, OptionsEditorSettingsAndPaletteWaitForTheSettingsSheets)
{
    const int installed[] = {FrameCommand::Options, FrameCommand::EditorSettings, FrameCommand::EditorSettingsButton,
                             FrameCommand::PaletteSheet};
    FrameState without = OpenProject();
    FrameState with = OpenProject();
    with.isSheetAvailable = [](int) { return true; };
    for (int id : installed) {
        EXPECT_EQ(FindFrameCommand(id)->handler, CommandHandler::InstalledSheet) << id;
        EXPECT_FALSE(IsCommandEnabled(id, without)) << id;
        EXPECT_TRUE(IsCommandEnabled(id, with)) << id;
    }
    // The sheets stay available here, so the answers now show which commands need the project as
    // well.
    with.projectOpen = false;
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::Options, with));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::EditorSettings, with));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::EditorSettingsButton, with));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::PaletteSheet, with));
}

// The tree's mask information waits for the mask information page, and for a mask chosen in the tree.
TEST(FrameCommands, TreeMaskInformationWaitsForItsPageAndATreeMask)
{
    EXPECT_EQ(FindFrameCommand(FrameCommand::TreeMaskInfo)->handler, CommandHandler::InstalledSheet);
    FrameState state = OpenProject(1, 0);
    // The tree belongs to the overview bar, so the bar and the selection are set first and the
    // missing page is the one reason left for the refusal.
    state.overviewBarExists = true;
    state.treeMaskSelected = true;
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::TreeMaskInfo, state));
    state.isSheetAvailable = [](int id) { return id == FrameCommand::TreeMaskInfo; };
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::TreeMaskInfo, state));
    // The page is still available, so losing the selection alone disables the command.
    state.treeMaskSelected = false;
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::TreeMaskInfo, state));
}

TEST(FrameCommands, CompileNeedsAProjectAndAnIdleCompileWindow)
{
    EXPECT_EQ(FindFrameCommand(FrameCommand::Compile)->handler, CommandHandler::InstalledSheet);
    FrameState state = OpenProject(0, 0);
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::Compile, state)) << "no compile window";
    bool running = false;
    // Captures the flag by reference, so the answer follows a starting or ending run without a new
    // function being installed. The frame has to ask anew on each call and not keep an earlier
    // answer.
    state.isSheetAvailable = [&running](int id) { return id == FrameCommand::Compile && !running; };
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::Compile, state));
    running = true;
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::Compile, state)) << "a run is active";
    state.projectOpen = false;
    // The compile window is idle again, which leaves the closed project as the reason for the
    // refusal.
    running = false;
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::Compile, state));
}

TEST(FrameCommands, ThePlcSheetNeedsAProjectWithConnections)
{
    EXPECT_EQ(FindFrameCommand(FrameCommand::PlcSheet)->handler, CommandHandler::Built);
    // No sheet function is set in this state: with a Built handler the connection count decides
    // alone.
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::PlcSheet, OpenProject(1, 0)));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::PlcSheet, OpenProject(0, 0)));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::PlcSheet, FrameState{}));
}

TEST(FrameCommands, ThePanelTypeNeedsAProjectAndTheFirmwareDownloadNothing)
{
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::PanelType, OpenProject()));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::PanelType, NoProject()));
    // The firmware download has no condition at all, so it must work in both base states.
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::FirmwareDownload, OpenProject()));
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::FirmwareDownload, NoProject()));
}

TEST(FrameCommands, TheApplicationsSheetsDecideForThemselves)
{
    FrameState state = OpenProject();
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::ProjectNotes, state));
    // Offers the notes alone; the passwords stay disabled in the same state, so one available
    // sheet does not enable the others.
    state.isSheetAvailable = [](int id) { return id == FrameCommand::ProjectNotes; };
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::ProjectNotes, state));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::Passwords, state));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::ProjectNotes, NoProject()));
}

TEST(FrameCommands, MaskCommandsNeedAnActiveMaskOrATreeSelection)
{
    FrameState state = OpenProject();
    // Saving and closing all masks follow the active mask, not the mere existence of a project.
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::SaveAll, state));
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::CloseAllMasks, state));
    state.activeMask = true;
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::SaveAll, state));
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::CloseAllMasks, state));

    // Copies again: with the Built handler, only the state of the tree decides about the two popup
    // commands.
    FrameCommandInfo close = *FindFrameCommand(FrameCommand::TreeCloseMask);
    FrameCommandInfo save = *FindFrameCommand(FrameCommand::TreeSaveMask);
    close.handler = save.handler = CommandHandler::Built;
    state.overviewBarExists = true;
    // An existing overview bar without a selected mask is not enough.
    EXPECT_FALSE(IsCommandEnabled(save, state));
    state.treeMaskSelected = true;
    EXPECT_TRUE(IsCommandEnabled(save, state));
    EXPECT_FALSE(IsCommandEnabled(close, state)) << "closing needs the mask open";
    state.treeMaskOpen = true;
    EXPECT_TRUE(IsCommandEnabled(close, state));
}

TEST(FrameCommands, NewAndOpenMaskAreEnabledWheneverAProjectIsOpen)
{
    // No sheet of any subsystem is there: the mask commands do not wait for one.
    for (int id : {FrameCommand::MaskNew, FrameCommand::MaskOpen}) {
        // Built commands do not ask for a sheet, which is why the plain open state already enables
        // them.
        EXPECT_EQ(FindFrameCommand(id)->handler, CommandHandler::Built) << id;
        EXPECT_TRUE(IsCommandEnabled(id, OpenProject())) << id;
        EXPECT_FALSE(IsCommandEnabled(id, NoProject())) << id;
    }
}

TEST(FrameCommands, SaveAsAndRemovingOutsideObjectsActOnTheActiveMask)
{
    FrameState state = OpenProject();
    for (int id : {FrameCommand::MaskSaveAs, FrameCommand::RemoveOutsideObjects}) {
        EXPECT_EQ(FindFrameCommand(id)->handler, CommandHandler::Built) << id;
        EXPECT_FALSE(IsCommandEnabled(id, state)) << id;
    }
    // The same state with a mask added, so the change from disabled to enabled is due to the mask
    // alone.
    state.activeMask = true;
    for (int id : {FrameCommand::MaskSaveAs, FrameCommand::RemoveOutsideObjects})
        EXPECT_TRUE(IsCommandEnabled(id, state)) << id;
}

TEST(FrameCommands, RecentFilesAreEnabledWhileTheListHoldsOne)
{
    // No project is open in this state, as recent files must be reachable before one is.
    FrameState state;
    EXPECT_FALSE(IsCommandEnabled(FrameCommand::RecentFirst, state));
    state.recentFiles = 1;
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::RecentFirst, state));
    // The numbers from RecentFirst to RecentLast share a single table entry, so the eighth place
    // is enabled even though the list holds one file.
    EXPECT_TRUE(IsCommandEnabled(FrameCommand::RecentFirst + 7, state));
    EXPECT_EQ(FindFrameCommand(FrameCommand::RecentLast), FindFrameCommand(FrameCommand::RecentFirst));
    // The index starts at 0 and the shown digit at 1, with an ampersand that makes the digit the
    // menu's access key. An ampersand in the path is doubled, as otherwise it would be taken for
    // an access key too.
    EXPECT_EQ(RecentFileCaption(0, "/p/a&b.prj"), "&1 /p/a&&b.prj");
    EXPECT_EQ(RecentFileCaption(7, "/x.prj"), "&8 /x.prj");
}

TEST(FrameCommands, MarksFollowTheBarsAndTheDisplaySettings)
{
    FrameState state;
    const FrameCommandInfo& overview = *FindFrameCommand(FrameCommand::OverviewBar);
    // Visible but not existing: the mark needs both flags.
    state.overviewBarVisible = true;
    EXPECT_FALSE(IsCommandChecked(overview, state)) << "no mark before the bar exists";
    state.overviewBarExists = true;
    EXPECT_TRUE(IsCommandChecked(overview, state));

    state.secondToolBarVisible = true;
    EXPECT_TRUE(IsCommandChecked(*FindFrameCommand(FrameCommand::SecondToolBar), state));
    EXPECT_FALSE(IsCommandChecked(*FindFrameCommand(FrameCommand::MainToolBar), state));

    // The mode picks one of two commands, so at 2 the second is marked and the first is not. Such
    // alternatives carry a radio mark, unlike a tool bar that is switched on and off.
    state.tagLabelMode = 2;
    EXPECT_FALSE(IsCommandChecked(*FindFrameCommand(FrameCommand::TagLabelsMode1), state));
    EXPECT_TRUE(IsCommandChecked(*FindFrameCommand(FrameCommand::TagLabelsMode2), state));
    EXPECT_TRUE(FindFrameCommand(FrameCommand::TagLabelsMode2)->radioMark);
    EXPECT_FALSE(FindFrameCommand(FrameCommand::MainToolBar)->radioMark);
}

TEST(FrameCommands, EveryCommandIsListedOnceWithTextsInTheLibrary)
{
    // Inserting tells through its second value whether the entry was new, which turns the sets
    // into checks for duplicates.
    std::set<int> ids;
    // Captions and prompts share one set, so a prompt may not reuse the number of a caption
    // either, not even that of its own command.
    std::set<unsigned> texts;
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_TRUE(texts.insert(command.captionId).second) << command.id;
        EXPECT_TRUE(texts.insert(command.promptId).second) << command.id;
        // The frame's own texts, those of the mask view commands and of the mask's Save As.
        for (unsigned text : {command.captionId, command.promptId}) {
            // A text number must fall into one of three ranges: 41000 to 41499, 43500 to 43599 or
            // 45900 to 45939. A command with texts elsewhere needs its range added here.
            const bool frameText = text >= 41000u && text <= 41499u;
            const bool maskViewText = text >= 43500u && text <= 43599u;
            const bool maskFileText = text >= 45900u && text <= 45939u;
            EXPECT_TRUE(frameText || maskViewText || maskFileText) << command.id << ": " << text;
        }
    }
    EXPECT_EQ(ids.size(), FrameCommandTable().size());
}

TEST(FrameCommands, MenusAndBarsHoldOnlyKnownCommandsAndEveryMenuCommandOnce)
{
    std::set<int> inMenus;
    for (const FrameMenu& menu : FrameMenuLayout()) {
        EXPECT_GE(menu.titleId, 41400u);
        for (int id : menu.entries) {
            // An entry of 0 is a gap between groups, not a command, and may occur repeatedly.
            if (id == 0)
                continue;
            EXPECT_NE(FindFrameCommand(id), nullptr) << id;
            // Within the menus a command may appear once; the bars below may repeat what a menu
            // already holds.
            EXPECT_TRUE(inMenus.insert(id).second) << id;
        }
    }
    for (const auto* bar : {&MainToolBarButtons(), &SecondToolBarButtons(), &ZoomToolBarButtons(),
                            &MaskTreePopupEntries()})
        for (int id : *bar)
            EXPECT_TRUE(id == 0 || FindFrameCommand(id) != nullptr) << id;
    // Every command has a place: a menu, a bar or the popup.
    std::set<int> placed = inMenus;
    // The gaps get into the set as 0 as well, which does no harm because the set is only searched
    // for numbers from the table.
    for (const auto* bar : {&MainToolBarButtons(), &SecondToolBarButtons(), &ZoomToolBarButtons(),
                            &MaskTreePopupEntries()})
        placed.insert(bar->begin(), bar->end());
    for (const FrameCommandInfo& command : FrameCommandTable())
        EXPECT_TRUE(placed.count(command.id)) << command.id;
    EXPECT_EQ(ZoomToolBarButtons().size(), 19u);
    // ZoomComboSlot is a position in this list, so inserting or removing a button before it means
    // changing the constant too.
    EXPECT_EQ(ZoomToolBarButtons()[ZoomComboSlot], FrameCommand::EditorSettingsButton);
    EXPECT_EQ(MaskTreePopupEntries().size(), 8u);
}

TEST(FrameCommands, FixedTextsOfTheStatusLineAndTheRecentList)
{
    platform::StringTable english;
    // Asserted before the table is installed, so a failed load leaves the test without a pointer
    // to the local table behind.
    ASSERT_EQ(english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str"),
              platform::StringTable::LoadResult::Ok);
    SetResourceTable(&english);
    EXPECT_EQ(LoadResString(ReadyTextId()), "Ready");
    EXPECT_EQ(LoadResString(NoRecentFileTextId()), "(No recent project)");
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        // text numbers: passed in
        EXPECT_FALSE(LoadResString(command.captionId).empty()) << command.id;
        // text numbers: passed in
        EXPECT_FALSE(LoadResString(command.promptId).empty()) << command.id;
    }
    for (const FrameMenu& menu : FrameMenuLayout())
        // text numbers: passed in
        EXPECT_FALSE(LoadResString(menu.titleId).empty());
    // The installed pointer refers to a local object and has to be withdrawn before that object
    // goes out of scope.
    SetResourceTable(nullptr);
}

TEST(FrameCommands, MaskViewCommandsFollowTheActiveViewWhileAMaskIsActive)
{
    FrameState state = OpenProject();
    const FrameCommandInfo& grid = *FindFrameCommand(FrameCommand::Grid);
    const FrameCommandInfo& copy = *FindFrameCommand(FrameCommand::EditCopy);
    EXPECT_EQ(grid.handler, CommandHandler::MaskView);
    EXPECT_TRUE(IsMaskViewCommand(FrameCommand::ToolHelpWindow));
    EXPECT_FALSE(IsMaskViewCommand(FrameCommand::WindowCascade));
    EXPECT_FALSE(IsCommandEnabled(grid, state)) << "no view answers";
    // The view answers with bit flags: Grid is enabled and checked at once, and 0 for other
    // commands means neither.
    state.maskCommandState = [](int id) {
        return id == FrameCommand::Grid ? MaskCommandState::Enabled | MaskCommandState::Checked : 0;
    };
    // The view would already say yes, but its answer must not count until a mask is active. The
    // mark follows the same condition.
    EXPECT_FALSE(IsCommandEnabled(grid, state)) << "no mask is active";
    EXPECT_FALSE(IsCommandChecked(grid, state));
    state.activeMask = true;
    EXPECT_TRUE(IsCommandEnabled(grid, state));
    EXPECT_TRUE(IsCommandChecked(grid, state));
    EXPECT_FALSE(IsCommandEnabled(copy, state));
    EXPECT_FALSE(IsCommandChecked(copy, state));
    // The mask is still flagged as active here, so the closed project has to win over the view's
    // answer.
    state.projectOpen = false;
    EXPECT_FALSE(IsCommandEnabled(grid, state));
}

TEST(FrameCommands, TheWindowArrangementWorksOnTheMaskWindows)
{
    FrameState state = OpenProject();
    for (int id : {FrameCommand::WindowCascade, FrameCommand::WindowTile, FrameCommand::WindowArrange}) {
        EXPECT_FALSE(IsCommandEnabled(id, state)) << id;
        state.activeMask = true;
        EXPECT_TRUE(IsCommandEnabled(id, state)) << id;
        // Reset so that the next command also starts without a mask and its first check means
        // something.
        state.activeMask = false;
    }
}

TEST(FrameCommands, TheZoomBarHoldsTheMaskViewCommandsInTheirOrder)
{
    using namespace FrameCommand;
    // The zeros are the gaps at positions 12 and 14; between them, at position 13, stands the
    // button whose place ZoomComboSlot names.
    const std::vector<int> expected = {AlignLeft, AlignRight, AlignTop,   AlignBottom, SameWidth, SameHeight, ToFront,
                                       ToBack,    OneForward, OneBackward, Grid,       SnapToGrid, 0, EditorSettingsButton,
                                       0,         Group,      Ungroup,    PreviousPage, NextPage};
    EXPECT_EQ(ZoomToolBarButtons(), expected);
    // Compares plain numbers as well, because a changed constant would pass the check by name. The
    // first twelve entries end at SnapToGrid, and the last four start at position 15, after the
    // second gap.
    EXPECT_EQ(std::vector<int>({32913, 32914, 32915, 32916, 32918, 32919, 32810, 32778, 32779, 32811, 1266, 1268}),
              std::vector<int>(expected.begin(), expected.begin() + 12));
    EXPECT_EQ(std::vector<int>({32952, 32953, 32951, 32946}), std::vector<int>(expected.begin() + 15, expected.end()));
    EXPECT_EQ(DrawingToolBarButtons().size(), 24u);
}
