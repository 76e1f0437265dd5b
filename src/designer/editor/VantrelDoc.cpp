/*
 * Holds the object list of a mask and carries out adding, removing, finding and undoing on it.
 * Adding and removing record undo entries unless told otherwise, and OnEditUndo plays the newest
 * entry back through the same two methods with recording turned off. List order is drawing order,
 * so insertion keeps static objects below dynamic ones and hit tests search from the end. Views
 * are reached through an optional link and are told to forget an object that leaves the mask.
 */
#include "designer/editor/VantrelDoc.h"

#include <algorithm>
#include <array>

#include "designer/app/PictureImport.h"
#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EmbeddedItemWatch.h"
#include "designer/editor/MaskViewLink.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/VfDisableObj.h"
#include "platform/Files.h"

namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;
// A zero-wide line or polygon still covers this much beside it when redrawn.
constexpr int kThinShapeMargin = 4;

}  // namespace

CVantrelDoc::CVantrelDoc()
    : m_nBackColor(GetModelContext().GetNearestPaletteColor(kLightGrey))
{
    UpdateScrollSizes();
}

CVantrelDoc::~CVantrelDoc() = default;

void CVantrelDoc::UpdateAllViews()
{
    if (m_views)
        m_views->UpdateAllViews();
}

void CVantrelDoc::Forget(CDrawObj* object)
{
    if (m_views)
        m_views->ForgetObject(object);
}

// Error and help windows may occur once per mask; other kinds pass at once. After the message the
// views go back to the select tool and release the mouse, which ends the drawing of the refused
// object.
bool CVantrelDoc::RefuseSecondWindow(const CDrawObj& object)
{
    const int kind = object.m_nKind;
    if (kind != ObjectKind::ErrorWindow && kind != ObjectKind::HelpWindow)
        return false;
    const bool present = std::any_of(m_objectList.begin(), m_objectList.end(),
                                     [kind](const auto& other) { return other->m_nKind == kind; });
    if (!present)
        return false;
    MessageBoxById(217, GetObjectTypeText(kind), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    if (m_views) {
        m_views->ReturnToSelectTool();
        m_views->ReleaseMouse();
    }
    return true;
}

bool CVantrelDoc::AddObject(std::unique_ptr<CDrawObj>& object, bool restore, uint64_t beforeId)
{
    if (m_objectList.size() >= kMaxObjects) {
        MessageBoxById(212, {static_cast<int>(kMaxObjects), static_cast<int>(kMaxObjects)},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        if (m_views)
            m_views->ReleaseMouse();
        return false;
    }
    if (RefuseSecondWindow(*object))
        return false;
    // Recorded before the insertion, so the object is not in the list yet and the entry gets no
    // following object; undoing an addition does not need one.
    if (!restore)
        RecordUndo(*object, CUndoEntry::kAdded);
    size_t place = m_objectList.size();
    // If the old neighbour is gone, or there was none, the usual placing applies. With two static
    // objects followed by a dynamic one, a static object goes to index 2 and a dynamic one to the
    // end.
    const size_t before = restore && beforeId != CUndoEntry::kNoObject ? IndexOf(FindObject(beforeId)) : npos;
    if (before != npos) {
        place = before;
    } else if (ObjectKind::IsStatic(object->m_nKind)) {
        const size_t firstDynamic = FindFirstDynamicObject();
        if (firstDynamic != npos)
            place = firstDynamic;
    }
    // Has to come before the insertion, which moves the pointer out and leaves the caller's object
    // null.
    object->m_pDoc = this;
    m_objectList.insert(m_objectList.begin() + static_cast<std::ptrdiff_t>(place), std::move(object));
    MarkModified(true);
    return true;
}

CDrawObj* CVantrelDoc::AddCopy(std::unique_ptr<CDrawObj> copy)
{
    // Kept beforehand because a successful AddObject empties copy.
    CDrawObj* added = copy.get();
    if (AddObject(copy))
        return added;
    MarkModified(true);
    // The refused copy is destroyed on return, so the views must let go of it while it still
    // exists.
    Forget(copy.get());
    return nullptr;
}

// Collects up to three tag names from the object's record and takes back this mask's use of each
// one that is not empty.
void CVantrelDoc::ReleaseTagUses(const CDrawObj& object)
{
    std::array<std::string, 3> names;
    GetObjectReferenceTexts(object, &names[0], &names[1], &names[2]);
    const uint16_t mask = GetMaskNumber();
    for (std::string& name : names)
        if (!name.empty())
            UpdateTagUsage(GetOpenProject(), name, CVfDisableObj::kNoTag, mask, false, false, false, false);
}

std::unique_ptr<CDrawObj> CVantrelDoc::RemoveObject(CDrawObj* object, bool noUndo)
{
    std::unique_ptr<CDrawObj> removed;
    const size_t index = IndexOf(object);
    if (index != npos) {
        // The tag uses and the undo entry are handled while the object is still in the list, since
        // RecordUndo looks up its successor there.
        ReleaseTagUses(*object);
        if (!noUndo)
            RecordUndo(*object, CUndoEntry::kDeleted);
        removed = std::move(m_objectList[index]);
        m_objectList.erase(m_objectList.begin() + static_cast<std::ptrdiff_t>(index));
        removed->m_pDoc = nullptr;
    }
    MarkModified(true);
    // The caller now owns the object through removed, so the pointer is still valid when the views
    // drop it.
    Forget(object);
    UpdateAllViews();
    return removed;
}

CDrawObj* CVantrelDoc::ObjectAt(MaskPoint point, bool helpWindowOption) const
{
    const MaskRect probe{point.x, point.y, point.x + 1, point.y + 1};
    CDrawObj* helpWindow = nullptr;
    // Later objects are drawn on top, so the search runs backwards. A help window that is hit is
    // only remembered, and the search goes on for something beneath it.
    for (auto it = m_objectList.rbegin(); it != m_objectList.rend(); ++it) {
        CDrawObj* object = it->get();
        if (!object->Intersects(probe))
            continue;
        if (object->m_nKind != ObjectKind::HelpWindow || helpWindowOption)
            return object;
        helpWindow = object;
    }
    return helpWindow;
}

void CVantrelDoc::MarkOverlappingObjects(const CDrawObj* object, MaskRect rect)
{
    if (object && (object->m_nKind == ObjectKind::Line || object->m_nKind == ObjectKind::Polygon)) {
        if (rect.Width() == 0)
            rect.Inflate(kThinShapeMargin, 0);
        if (rect.Height() == 0)
            rect.Inflate(0, kThinShapeMargin);
    }
    for (auto it = m_objectList.rbegin(); it != m_objectList.rend(); ++it) {
        CDrawObj* other = it->get();
        if (other->m_bRedrawMark || other == object || !other->Intersects(rect))
            continue;
        // Set before the recursion: marked objects are skipped, so two objects that overlap each
        // other do not call back and forth forever.
        other->m_bRedrawMark = 1;
        MarkOverlappingObjects(other, other->m_rect);
    }
}

// Both counters are written unconditionally, so the caller must pass valid pointers.
int CVantrelDoc::CountObjects(uint16_t* staticCount, uint16_t* dynamicCount) const
{
    const auto statics = std::count_if(m_objectList.begin(), m_objectList.end(),
                                       [](const auto& object) { return ObjectKind::IsStatic(object->m_nKind); });
    *staticCount = static_cast<uint16_t>(statics);
    *dynamicCount = static_cast<uint16_t>(m_objectList.size() - statics);
    return static_cast<int>(m_objectList.size());
}

size_t CVantrelDoc::FindFirstDynamicObject(size_t from) const
{
    for (size_t i = from; i < m_objectList.size(); ++i)
        if (!ObjectKind::IsStatic(m_objectList[i]->m_nKind))
            return i;
    return npos;
}

// Compares addresses and does not look into the object, so a null pointer from a failed FindObject
// simply gives npos.
size_t CVantrelDoc::IndexOf(const CDrawObj* object) const
{
    for (size_t i = 0; i < m_objectList.size(); ++i)
        if (m_objectList[i].get() == object)
            return i;
    return npos;
}

CDrawObj* CVantrelDoc::FindObject(uint64_t id) const
{
    for (const auto& object : m_objectList)
        if (object->Id() == id)
            return object.get();
    return nullptr;
}

void CVantrelDoc::RecordUndo(CDrawObj& object, int action, size_t limit)
{
    std::unique_ptr<CUndoEntry> entry;
    // At the limit the oldest entry is taken from the front and refilled, so the 51st change
    // replaces the first. The limit must be at least 1, because otherwise an empty list would be
    // asked for its front.
    if (m_undoList.size() < limit) {
        entry = std::make_unique<CUndoEntry>();
    } else {
        entry = std::move(m_undoList.front());
        m_undoList.pop_front();
    }
    entry->Set(object, action, false);
    const size_t index = IndexOf(&object);
    // The id of the next object is kept instead of an index, which would go stale as soon as the
    // list changes.
    entry->m_nextId = index != npos && index + 1 < m_objectList.size() ? m_objectList[index + 1]->Id()
                                                                      : CUndoEntry::kNoObject;
    m_undoList.push_back(std::move(entry));
}

void CVantrelDoc::RemoveUndoEntry(bool newest)
{
    if (m_undoList.empty())
        return;
    if (newest) {
        m_undoList.pop_back();
        return;
    }
    // Dropping from the old end never empties the list, so the latest step can still be undone.
    if (m_undoList.size() > 1)
        m_undoList.pop_front();
}

void CVantrelDoc::OnEditUndo()
{
    if (m_undoList.empty())
        return;
    // This reference and the removal at the end both rely on the entry staying the newest. That is
    // why AddObject runs with restore and RemoveObject with noUndo: neither then records a new
    // entry.
    CUndoEntry& entry = *m_undoList.back();
    CDrawObj* object = FindObject(entry.m_objectId);
    switch (entry.m_nAction) {
    case CUndoEntry::kDeleted: {
        std::unique_ptr<CDrawObj> rebuilt = entry.Rebuild();
        // A rebuilt object the mask refuses is dropped with the entry.
        if (rebuilt)
            AddObject(rebuilt, true, entry.m_nextId);
        break;
    }
    case CUndoEntry::kAdded:
        if (object)
            RemoveObject(object, true);
        break;
    case CUndoEntry::kMoved:
        if (object) {
            // Writes the kept attributes back into the live object. If the object no longer
            // exists, the entry is just dropped.
            entry.Set(*object, CUndoEntry::kMoved, true);
            if (m_views)
                m_views->ShowObjectStatus(object->m_rect, object->m_nKind);
        }
        break;
    default: break;
    }
    RemoveUndoEntry(true);
    UpdateAllViews();
}

std::string CVantrelDoc::GetMaskFileName() const
{
    return MaskNameInProject(GetModelContext().GetProjectDir(), m_pathName);
}

uint16_t CVantrelDoc::GetMaskNumber(uint16_t* fileNumber, std::string* name) const
{
    // Own locals: the directory lookup sets its outs to 65000 when the name is not listed.
    int id = kNoMask;
    int number = kNoMask;
    const std::string fileName = GetMaskFileName();
    // An empty name or a failed lookup returns before the outs are written, so callers keep their
    // own values.
    if (fileName.empty() || !GetOpenProject().FindMaskNumberByName(fileName, &id, &number, false))
        return kNoMask;
    if (fileNumber)
        *fileNumber = static_cast<uint16_t>(id);
    if (name)
        *name = fileName;
    return static_cast<uint16_t>(number);
}

bool CVantrelDoc::NeedsSaveQuestion()
{
    // A conversion counts as a change once: the flag is turned into the modified mark and cleared,
    // so a mask saved afterwards does not ask again.
    if (m_bConverted) {
        MarkModified(true);
        m_bConverted = 0;
    }
    return IsModified();
}
