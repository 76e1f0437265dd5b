/*
 * Maps command ids to the mask view's methods through one table, which answers whether a command
 * is known, enabled or marked, and runs it. The table is built at the first lookup and shared by
 * all views, so its entries hold no view and receive the asking one as an argument. OnCommand and
 * the three queries find their entry through the same search and so agree on which ids belong to
 * the view. Fixed commands come first in the table, followed by one entry for each drawing tool
 * button.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/ToolCommands.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"

namespace {

using namespace FrameCommand;

using Run = std::function<void(CVantrelView&)>;
using Test = std::function<bool(const CVantrelView&)>;

// One command of the view: what it does, when it may be given and when it carries its mark.
// A command without run is the window's (printing): the view only answers for its state.
struct ViewCommand {
    int id = 0;
    Run run;
    // Must be set in every entry: it is called without a test for empty, and calling an empty
    // std::function throws.
    Test enabled;
    // May stay empty for a command that never carries a mark; IsCommandChecked then answers false.
    Test checked;
};

bool Always(const CVantrelView&)
{
    return true;
}

// Takes only methods without arguments that return void. OnEditCopy returns bool, so its entry in
// the table is written out as a lambda that drops the result.
ViewCommand Member(int id, void (CVantrelView::*run)(), bool (CVantrelView::*enabled)() const)
{
    return {id, [run](CVantrelView& view) { (view.*run)(); },
            [enabled](const CVantrelView& view) { return (view.*enabled)(); }, {}};
}

// Stays enabled at all times; the mark is read from the view at each query, so it follows the
// setting without being stored here.
ViewCommand Toggle(int id, void (CVantrelView::*run)(), bool (CVantrelView::*checked)() const)
{
    return {id, [run](CVantrelView& view) { (view.*run)(); }, Always,
            [checked](const CVantrelView& view) { return (view.*checked)(); }};
}

// The mode is captured by value, since the entry outlives this call. The table uses 0 to 3 for
// left, right, top and bottom.
ViewCommand Align(int id, int mode)
{
    return {id, [mode](CVantrelView& view) { view.OnAlign(mode); },
            [](const CVantrelView& view) { return view.CanAlign(); }, {}};
}

// Mode 0 is the width and 1 the height, as the table passes them.
ViewCommand SameSize(int id, int mode)
{
    return {id, [mode](CVantrelView& view) { view.MakeSameSize(mode); },
            [](const CVantrelView& view) { return view.CanMakeSameSize(); }, {}};
}

void AddToolCommands(std::vector<ViewCommand>& commands)
{
    for (int id : DrawingToolBarButtons()) {
        // The kind is worked out once, while the table is built; whether the tool is enabled
        // depends on the mask's mode and is asked anew each time. Running the entry only selects
        // the tool, and the mark compares against the current kind.
        const int kind = ToolKindOfCommand(id);
        commands.push_back({id, [kind](CVantrelView&) { CDrawTool::SetCurrentKind(kind); },
                            [kind](const CVantrelView& view) {
                                return IsToolEnabled(kind, view.GetDocument().m_nMaskMode);
                            },
                            [kind](const CVantrelView&) { return CDrawTool::CurrentKind() == kind; }});
    }
}

std::vector<ViewCommand> MakeViewCommands()
{
    using V = CVantrelView;
    std::vector<ViewCommand> commands = {
        Member(SelectAll, &V::OnEditSelectAll, &V::CanSelectAll),
        Member(SelectNone, &V::OnEditSelectNone, &V::HasSelection),
        Member(EditClear, &V::OnEditClear, &V::HasSelection),
        {EditCopy, [](V& view) { view.OnEditCopy(); }, [](const V& view) { return view.HasSelection(); }, {}},
        Member(EditCut, &V::OnEditCut, &V::HasSelection),
        Member(EditPaste, &V::OnEditPaste, &V::CanPaste),
        Member(EditUndo, &V::OnEditUndo, &V::CanUndo),
        Member(ToFront, &V::OnObjectToFront, &V::CanArrange),
        Member(ToBack, &V::OnObjectToBack, &V::CanArrange),
        Member(OneForward, &V::OnObjectForward, &V::CanArrange),
        Member(OneBackward, &V::OnObjectBackward, &V::CanArrange),
        Align(AlignLeft, 0),
        Align(AlignRight, 1),
        Align(AlignTop, 2),
        Align(AlignBottom, 3),
        SameSize(SameWidth, 0),
        SameSize(SameHeight, 1),
        Member(Group, &V::OnGroup, &V::CanGroup),
        Member(Ungroup, &V::OnUngroup, &V::CanUngroup),
        Member(Properties, &V::OnEditProperties, &V::CanEditProperties),
        Toggle(Grid, &V::OnToggleGrid, &V::IsGridShown),
        Toggle(SnapToGrid, &V::OnToggleSnap, &V::IsSnapOn),
        Toggle(DisplayOption, &V::OnToggleDisplayOption, &V::IsDisplayOptionOn),
        Member(PreviousPage, &V::OnPreviousPage, &V::CanPreviousPage),
        Member(NextPage, &V::OnNextPage, &V::CanNextPage),
        {InsertObject, [](V& view) { view.OnInsertObject(); }, Always, {}},
        {CancelTool, [](V& view) { view.OnCancel(); }, Always, {}},
        {Print, {}, Always, {}},
        {PrintDirect, {}, Always, {}},
        {PrintPreview, {}, Always, {}},
    };
    // Appended last, and the search takes the first match, so a fixed entry would win over a tool
    // with the same id.
    AddToolCommands(commands);
    return commands;
}

const ViewCommand* FindViewCommand(int id)
{
    // Filled on the first call and not changed afterwards, so the pointers returned from it stay
    // valid.
    static const std::vector<ViewCommand> commands = MakeViewCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(), [id](const ViewCommand& command) { return command.id == id; });
    return found == commands.end() ? nullptr : &*found;
}

}  // namespace

bool CVantrelView::OnCommand(int id)
{
    const ViewCommand* command = FindViewCommand(id);
    // The enabled test is repeated here, so a command sent from an outdated menu state does not
    // run. False covers unknown, disabled and printing commands alike.
    if (!command || !command->run || !command->enabled(*this))
        return false;
    command->run(*this);
    // Tells that the command was run, not that it succeeded: a copy the clipboard refused still
    // ends here.
    return true;
}

bool CVantrelView::IsCommandEnabled(int id) const
{
    const ViewCommand* command = FindViewCommand(id);
    // Printing commands are enabled here although OnCommand returns false for them, as the window
    // carries them out.
    return command && command->enabled(*this);
}

bool CVantrelView::IsCommandChecked(int id) const
{
    const ViewCommand* command = FindViewCommand(id);
    return command && command->checked && command->checked(*this);
}

bool CVantrelView::IsViewCommand(int id) const
{
    // Asks only whether the id is in the table, so a disabled command still counts as the view's.
    return FindViewCommand(id) != nullptr;
}
