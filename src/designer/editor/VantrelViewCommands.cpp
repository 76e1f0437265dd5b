// The editing commands of the mask view on its selection: select, delete, undo, group,
// properties, the grid, snap and display toggles, and the enabling the dispatch asks.
#include <algorithm>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/Profile.h"
#include "designer/base/TextResources.h"
#include "designer/base/VantrelSettings.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"

namespace {

constexpr const char* kGroupDialogSection = "Group Dialog";
constexpr const char* kKeepDisplayedEntry = "Keep displayed";
constexpr int kSelectTool = 0;

// Takes the running application's own profile. Without an application object it builds one under
// the current user's registry root, so a caller gets a usable profile either way.
platform::Profile ApplicationProfile()
{
    if (CVantrelApp* app = CVantrelApp::Get())
        return app->Settings().UserProfile();
    return platform::Profile(platform::RegistryRoot::CurrentUser(), platform::SettingNames::Company,
                             platform::SettingNames::Application);
}

}  // namespace

// ---- Selection ----

void CVantrelView::OnEditSelectAll()
{
    // Select takes a grouped object's whole group; the others come one by one.
    std::vector<CDrawObj*> objects;
    // The pointers are gathered before any Select call, so the second loop does not depend on the
    // document's list staying unchanged while Select runs.
    for (const auto& object : m_document.Objects())
        objects.push_back(object.get());
    for (CDrawObj* object : objects)
        Select(object, true);
}

void CVantrelView::OnEditSelectNone()
{
    // Invalidating comes before clearing, while the list still names the objects whose areas need
    // repainting.
    InvalidateSelection();
    m_selection.clear();
    ShowSelectionStatus();
}

void CVantrelView::OnEditClear()
{
    if (m_selection.empty())
        return;
    // The other views forget these objects; this view lets them go as the document removes them.
    const std::vector<CDrawObj*> removed = m_selection;
    // This has to run before the removal below: the pointers handed to the other views must still
    // point to live objects.
    if (m_group)
        m_group->UpdateAllViews(this, 3, &removed);
    InvalidateSelection();
    // The loop walks the copy, so changes to m_selection during the removal cannot upset it. The
    // object handed back by RemoveObject is released at once, so the pointers in the copy must not
    // be followed afterwards.
    for (CDrawObj* object : removed)
        m_document.RemoveObject(object, false).reset();
    m_selection.clear();
    ShowSelectionStatus();
}

void CVantrelView::OnEditUndo()
{
    m_document.OnEditUndo();
    UpdateThisMasksViews();
}

// Passes a null sender, so this view is included, whereas OnEditClear names itself as sender to be
// left out. A view without a group updates itself directly with the same hint and objects.
void CVantrelView::UpdateThisMasksViews(int hint, const std::vector<CDrawObj*>* objects)
{
    if (m_group)
        m_group->UpdateAllViews(nullptr, hint, objects);
    else
        OnUpdate(nullptr, hint, objects);
}

// ---- Groups ----

int CVantrelView::CountSelectedGroups(std::vector<uint16_t>* ids, bool* allGrouped) const
{
    // Distinct ids are kept in the order in which the selection first shows them. Objects with
    // groups 3, 3, 7 and none give a count of 2, the ids 3 and 7, and allGrouped false.
    std::vector<int> distinct;
    bool every = true;
    for (const CDrawObj* object : m_selection) {
        if (object->m_nGroupId == CDrawObj::kNoGroup) {
            every = false;
            continue;
        }
        if (std::find(distinct.begin(), distinct.end(), object->m_nGroupId) == distinct.end())
            distinct.push_back(object->m_nGroupId);
    }
    if (ids) {
        ids->clear();
        for (int id : distinct)
            ids->push_back(static_cast<uint16_t>(id));
    }
    // An empty selection leaves this true with a count of 0, so callers must read the flag
    // together with the count. Both output pointers may be null.
    if (allGrouped)
        *allGrouped = every;
    return static_cast<int>(distinct.size());
}

// Mask y runs from 0 at the top down to negative values, so after Normalized the upper edge is
// r.bottom, the larger y. A groupId of -1 takes the whole selection; another value takes just the
// objects with that id.
MaskPoint CVantrelView::GetSelectionTopLeft(int groupId) const
{
    // The search starts at the opposite corner of the mask, which is also the result when no
    // object matches. On a 640 by 480 mask it starts at (640, -480); an object from x 20 to 120
    // and y -30 to -80 makes it (20, -30).
    MaskPoint corner{m_nMaskWidth, -m_nMaskHeight};
    for (const CDrawObj* object : m_selection) {
        if (groupId != -1 && object->m_nGroupId != groupId)
            continue;
        const MaskRect r = object->m_rect.Normalized();
        corner.x = std::min(corner.x, r.left);
        corner.y = std::max(corner.y, r.bottom);
    }
    return corner;
}

MaskPoint CVantrelView::GetSelectionBottomRight(int groupId) const
{
    // Starting at the mask's origin keeps the result from lying left of or above it. The object
    // from x 20 to 120 and y -30 to -80 gives (120, -80) here.
    MaskPoint corner{0, 0};
    for (const CDrawObj* object : m_selection) {
        if (groupId != -1 && object->m_nGroupId != groupId)
            continue;
        const MaskRect r = object->m_rect.Normalized();
        corner.x = std::max(corner.x, r.right);
        corner.y = std::min(corner.y, r.top);
    }
    return corner;
}

void CVantrelView::OnGroup()
{
    const int id = m_document.GetNextGroupId(0);
    // An id above the maximum means that none is free. The command then ends before the
    // selection's order or any object has changed.
    if (id > CDrawObj::kMaxGroupId) {
        m_host.ShowMessage(FormatResString(43401, {CDrawObj::kMaxGroupId + 1}), true);
        return;
    }
    // The selection takes the drawing order, as Select keeps a group.
    std::vector<CDrawObj*> ordered;
    for (const auto& object : m_document.Objects())
        if (IsSelected(*object))
            ordered.push_back(object.get());
    m_selection = ordered;
    for (CDrawObj* object : m_selection) {
        // Objects that already belong to a group get the new id as well, so selected groups merge
        // into one instead of nesting.
        object->m_nGroupId = id;
        InvalidateObject(object);
    }
    m_document.MarkModified(true);
}

void CVantrelView::OnUngroup()
{
    // Dissolves all the groups in the selection at once; objects without a group are unaffected,
    // and everything stays selected.
    for (CDrawObj* object : m_selection) {
        object->m_nGroupId = CDrawObj::kNoGroup;
        InvalidateObject(object);
    }
    m_document.MarkModified(true);
}

// ---- Properties ----

void CVantrelView::OnEditProperties()
{
    // One object opens directly. A larger selection gets the group list only if it is exactly one
    // whole group, and an empty one does nothing.
    if (m_selection.size() == 1) {
        // The current tool changes to the select tool before the properties open, so the tool
        // bar's mark moves with it.
        CDrawTool::SetCurrentKind(kSelectTool);
        if (CDrawTool* tool = FindDrawTool(kSelectTool))
            tool->OnEditProperties(*this);
        else
            OpenObject(*m_selection.front());
        return;
    }
    if (CanEditProperties())
        ShowGroupList();
}

void CVantrelView::ShowGroupList()
{
    const platform::Profile profile = ApplicationProfile();
    int keep = profile.GetProfileInt(kGroupDialogSection, kKeepDisplayedEntry, -1);
    // Here -1 stands for a missing entry. The default of 1 is written back, so the profile holds a
    // value from then on.
    if (keep == -1) {
        keep = 1;
        profile.WriteProfileInt(kGroupDialogSection, kKeepDisplayedEntry, keep);
    }
    CDrawObj* picked = nullptr;
    m_host.ShowGroupList(keep, &picked);
    // The dialog opened the picked objects itself while it stayed displayed.
    if (keep == 0 && picked)
        OpenObject(*picked);
}

// ---- Grid, snap and display option ----

void CVantrelView::OnToggleGrid()
{
    CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return;
    // Flips only the lowest bit, the one IsGridShown tests, and keeps the rest: flags of 3 become
    // 2, then 3 again, so the choice of drawing the grid over the objects survives.
    app->GetProjectData().m_projInfo.m_gridFlags ^= 1;
    // The grid flags are kept in the project file.
    app->SetProjectModified(true);
    UpdateThisMasksViews();
}

void CVantrelView::OnToggleSnap()
{
    CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return;
    int32_t& snap = app->GetProjectData().m_projInfo.m_snapToGrid;
    // Any nonzero value counts as on and becomes 0; switching on again stores 1.
    snap = snap ? 0 : 1;
    app->SetProjectModified(true);
    UpdateThisMasksViews();
}

void CVantrelView::OnToggleDisplayOption()
{
    CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return;
    // Unlike grid and snap, this is set on the application, and the project is not marked as
    // modified here. While the option is on, DrawMask leaves out the grid's dots and lines.
    app->SetDisplayOption(!app->GetDisplayOption());
    // Every mask of the run draws with the option, this one included.
    app->GetMaskDocuments().UpdateMaskViews(0, false);
    UpdateThisMasksViews();
}

bool CVantrelView::IsGridShown() const
{
    return (Settings().gridFlags & 1) != 0;
}

bool CVantrelView::IsSnapOn() const
{
    return Settings().snapToGrid;
}

bool CVantrelView::IsDisplayOptionOn() const
{
    return Settings().displayOption;
}

// ---- Enabling ----

bool CVantrelView::CanSelectAll() const
{
    return !m_document.Objects().empty();
}

bool CVantrelView::CanPaste() const
{
    // Only asks whether objects are there; OnEditPaste can still fail to read them and then shows
    // a message.
    return m_host.ClipboardHasObjects();
}

bool CVantrelView::CanUndo() const
{
    return m_document.CanUndo();
}

bool CVantrelView::CanArrange() const
{
    bool allGrouped = false;
    // Either a single object or one complete group with nothing loose beside it, so that there is
    // one unit to move in the drawing order.
    return m_selection.size() == 1 || (CountSelectedGroups(nullptr, &allGrouped) == 1 && allGrouped);
}

bool CVantrelView::CanAlign() const
{
    bool allGrouped = false;
    const int groups = CountSelectedGroups(nullptr, &allGrouped);
    // Needs two units, where a group counts as one: two loose objects, two groups, or a group and
    // a loose object. A group of three on its own has nothing to align to.
    return (m_selection.size() >= 2 && groups == 0) || groups >= 2 || (groups == 1 && !allGrouped);
}

bool CVantrelView::CanMakeSameSize() const
{
    // One grouped object in the selection is enough to rule this out, however many loose ones
    // there are.
    return m_selection.size() >= 2 && CountSelectedGroups(nullptr, nullptr) == 0;
}

bool CVantrelView::CanGroup() const
{
    bool allGrouped = false;
    const int groups = CountSelectedGroups(nullptr, &allGrouped);
    // A selection that is already exactly one group is refused, as grouping would only change its
    // number. Two groups, or a group with a loose object, may be joined.
    return m_selection.size() >= 2 && !(groups == 1 && allGrouped);
}

bool CVantrelView::CanUngroup() const
{
    return CountSelectedGroups(nullptr, nullptr) > 0;
}

bool CVantrelView::CanEditProperties() const
{
    return CanArrange();
}
