/*
 * Carries out operations on a whole mask: resizing it, removing or reordering objects, counting
 * overlaps and mask changes, moving colours to another palette and saving under a new path. They
 * share the object list and the mask's size and mode. MarkModified sets the modified flag once and
 * has the frame titles show it. SaveMaskAs also ties in the project: it saves first, then switches
 * the path, copies the pictures to a different folder and, if the user agrees, adds the mask to
 * the project.
 */
#include <algorithm>
#include <array>

#include "designer/app/VantrelApp.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/editor/MaskViewLink.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/VfMaskChange.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

constexpr int kIconNormal = 128;
constexpr int kIconPaged = 302;
constexpr int kIconSingle = 304;

// A corner of the rectangle beyond 0..width or -height..0.
bool LiesOutside(MaskRect r, int width, int height)
{
    // r is a copy, so whatever ClipRectToMask writes through the pointers does not reach the
    // object.
    return ClipRectToMask(width, height, &r.left, &r.top, &r.right, &r.bottom, false) != 0;
}

// The folder part without a trailing separator, as the frame titles and Save As compare it.
std::string FolderPart(const std::string& path)
{
    // Both a\b\c.x and a/b//c.x give a/b, and a bare file name gives an empty folder.
    std::string folder = path;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool SameFolder(const std::string& a, const std::string& b)
{
    return platform::NamesEqualIgnoringCase(a, b);
}

std::string ProjectFolder()
{
    // FolderPart cuts off the last part of a path, so the x stands where a file name would:
    // /work/press/ becomes /work/press/x and then /work/press.
    return FolderPart(platform::WithTrailingSlash(GetModelContext().GetProjectDir()) + "x");
}

}  // namespace

void CVantrelDoc::GetMaskSize(int* width, int* height, int* pages) const
{
    *width = m_nWidth;
    *height = m_nHeight;
    if (pages)
        *pages = m_nPages;
}

// A null valueB or valueA leaves that value as it is.
void CVantrelDoc::SetMaskSize(int width, int height, int pages, const int* valueB, const int* valueA)
{
    m_nWidth = width;
    m_nHeight = height;
    // Every paint divides the height by the page count.
    m_nPages = std::max(pages, 1);
    if (valueB)
        m_nValueB = *valueB;
    if (valueA)
        m_nValueA = *valueA;
    UpdateScrollSizes();
    UpdateAllViews();
    MarkModified(true);
}

// Returns false only when the user does not answer Yes, with nothing removed. With
// stopAfterQuestion a Yes returns true at once, also before any removal; without ask that flag has
// no effect. The result is true as well when no object lies outside.
bool CVantrelDoc::RemoveObjectsOutside(int width, int height, bool ask, bool undo, bool stopAfterQuestion)
{
    bool asked = false;
    for (size_t i = 0; i < m_objectList.size();) {
        CDrawObj* object = m_objectList[i].get();
        if (!LiesOutside(object->m_rect, width, height)) {
            ++i;
            continue;
        }
        if (ask && !asked) {
            asked = true;
            const unsigned style = platform::MessageStyle::YesNo | platform::MessageStyle::IconWarning;
            if (MessageBoxById(576, std::string(), style) != platform::MessageResult::Yes)
                return false;
            if (stopAfterQuestion)
                return true;
        }
        // The undo entry keeps a copy of its own, so the removed object always goes.
        std::unique_ptr<CDrawObj> removed = RemoveObject(object, !undo);
        // The removal has shifted the list, so the scan starts over; it ends because the list gets
        // shorter each time.
        i = 0;
    }
    return true;
}

// Stops at the first object that fails, so at most one message is reported. A mode of -1 stands
// for the mask's own; another value is checked without being set.
bool CVantrelDoc::CheckObjectsForPanel(platform::CompileLog* log, int mode, bool report) const
{
    if (mode == -1)
        mode = m_nMaskMode;
    for (const auto& object : m_objectList) {
        std::string message;
        if (CheckObjectReference(mode, *object, GetModelContext().GetFuncs(), &message))
            continue;
        // A key whose function the catalogue lacks has no text of its own here.
        if (report && !message.empty())
            ReportMessage(log, message, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    return true;
}

// Looks at each pair once and counts it only if the earlier object is dynamic; the later one may
// be of any kind. With dynamic A, static B and dynamic C on one spot the result is 2: A with B and
// A with C.
int CVantrelDoc::CountOverlaps() const
{
    int overlaps = 0;
    for (size_t i = 0; i < m_objectList.size(); ++i) {
        if (!ObjectKind::IsDynamic(m_objectList[i]->m_nKind))
            continue;
        const MaskRect own = m_objectList[i]->m_rect.Normalized();
        for (size_t j = i + 1; j < m_objectList.size(); ++j)
            if (!MaskRect::Intersection(own, m_objectList[j]->m_rect.Normalized()).IsEmpty())
                ++overlaps;
    }
    return overlaps;
}

int CVantrelDoc::CountMaskChangesTo(int maskNumber) const
{
    if (maskNumber == GetMaskNumber())
        return 0;
    int count = 0;
    for (const auto& object : m_objectList)
        if (object->m_nKind == ObjectKind::MaskChange)
            if (auto* record = dynamic_cast<const CVfMaskChange*>(object->Properties()))
                if (record->m_targetMask == maskNumber)
                    ++count;
    return count;
}

// Keeps the order among the static objects and among the rest. From D1 S1 D2 S2, S1 goes to place
// 0 and S2 to place 1, which gives S1 S2 D1 D2 and a result of 2.
int CVantrelDoc::MoveStaticObjectsFirst()
{
    size_t place = FindFirstDynamicObject();
    if (place == npos)
        return 0;
    int moved = 0;
    for (size_t i = place + 1; i < m_objectList.size(); ++i) {
        if (!ObjectKind::IsStatic(m_objectList[i]->m_nKind))
            continue;
        std::unique_ptr<CDrawObj> object = std::move(m_objectList[i]);
        // Taken out at i and put back further forward, the object leaves the entries after i where
        // they were, so the loop can go on.
        m_objectList.erase(m_objectList.begin() + static_cast<std::ptrdiff_t>(i));
        m_objectList.insert(m_objectList.begin() + static_cast<std::ptrdiff_t>(place), std::move(object));
        ++place;
        ++moved;
        MarkModified(true);
    }
    return moved;
}

// Gives the first free id from start on, wrapping at the end of the range, or kMaxGroupId + 1 when
// all are taken, so the caller has to test for that.
int CVantrelDoc::GetNextGroupId(int start) const
{
    constexpr int kIds = CDrawObj::kMaxGroupId + 1;
    std::array<bool, kIds> used{};
    for (const auto& object : m_objectList)
        // Ids come from files and the clipboard; those outside the table mark nothing.
        if (object->m_nGroupId >= 0 && object->m_nGroupId < kIds)
            used[static_cast<size_t>(object->m_nGroupId)] = true;
    // The % operator keeps the sign, so negative starts are lifted into range: -1 becomes
    // kMaxGroupId.
    const int first = ((start % kIds) + kIds) % kIds;
    for (int n = 0; n < kIds; ++n) {
        const int id = (first + n) % kIds;
        if (!used[static_cast<size_t>(id)])
            return id;
    }
    return kIds;
}

bool CVantrelDoc::PrintObjectsOfKind(int kind,
                                     const std::function<void(const CDrawObj& object, bool first)>& print) const
{
    bool printed = false;
    for (const auto& object : m_objectList) {
        if (object->m_nKind != kind)
            continue;
        // The flag is true for the first match only, which lets the callback print a heading once.
        print(*object, !printed);
        printed = true;
    }
    return printed;
}

void CVantrelDoc::RemapPaletteColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    // kNoBackground is no palette index and must not be mapped.
    if (m_nBackColor != kNoBackground) {
        int32_t back = m_nBackColor;
        int32_t* const indexes[] = {&back};
        GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, indexes);
        m_nBackColor = back;
    }
    for (const auto& object : m_objectList) {
        // Shapes hold their colours themselves, other objects in their records; bitmap objects are
        // passed over.
        const int kind = object->m_nKind;
        if (kind >= ObjectKind::Line && kind <= ObjectKind::Polygon)
            object->RemapColors(oldPalette, newPalette);
        else if (kind != ObjectKind::Bitmap && object->Properties())
            // Each record moves its own colours, its states' (pictures keep their time
            // stamps) and its condition's.
            object->Properties()->RemapColors(oldPalette, newPalette);
    }
    MarkModified(true);
}

// Returns at once on a mask already modified. After a first call with retitle false, later calls
// therefore do not add the star either; the caller has to update the titles.
void CVantrelDoc::MarkModified(bool retitle)
{
    if (m_modified)
        return;
    m_modified = true;
    if (retitle)
        UpdateFrameTitles(1);
}

// A mask in the project folder is shown by file name, another by its full path. In mode 2 a
// modified mask of 3 pages reads as its name, a star, two blanks, 3 and the text of string 820.
std::string CVantrelDoc::GetFrameTitle(int* icon) const
{
    std::string name = m_pathName;
    if (!m_pathName.empty() && SameFolder(FolderPart(m_pathName), ProjectFolder()))
        name = GetMaskFileName();
    const char mark = m_modified ? '*' : ' ';
    int shown = kIconNormal;
    std::string title = name + mark;
    if (m_nMaskMode == 2) {
        title += "  " + std::to_string(m_nPages) + " " + LoadResString(820);
        shown = kIconPaged;
    } else if (m_nMaskMode == 1) {
        shown = kIconSingle;
    }
    if (icon)
        *icon = shown;
    return title;
}

bool CVantrelDoc::UpdateFrameTitles(int flags)
{
    if (!m_views)
        return true;
    int icon = kIconNormal;
    const std::string title = GetFrameTitle(&icon);
    return m_views->SetFrameTitles(title, icon, flags);
}

void CVantrelDoc::SetMaskFlags(int mode)
{
    m_nMaskMode = mode;
    CProjectData& project = GetOpenProject();
    std::string name;
    int index = -1;
    if (project.GetMaskNameByNumber(&name, GetMaskNumber(), &index) && index >= 0 &&
        static_cast<size_t>(index) < project.m_masks.size() && project.m_masks[static_cast<size_t>(index)]) {
        project.m_masks[static_cast<size_t>(index)]->m_mode = mode;
        // Read back so that the document and the project entry agree on the mode.
        m_nMaskMode = project.m_masks[static_cast<size_t>(index)]->m_mode;
    }
    UpdateFrameTitles(2);
}

// Returns false if the save fails or the pictures could not be copied; in the second case the mask
// is saved and has its new path all the same.
bool CVantrelDoc::SaveMaskAs(const std::string& newPath)
{
    const std::string oldPath = m_pathName;
    const std::string oldName = GetMaskFileName();
    if (!OnSaveDocument(newPath))
        return false;
    // Paths keep their spelling; only folder comparisons ignore the letter case.
    m_pathName = newPath;
    CProjectData& project = GetOpenProject();
    const std::string newName = GetMaskFileName();
    if (!oldName.empty() && MaskNameKey(oldName) != MaskNameKey(newName))
        project.MarkMaskClosed(oldName);
    CVantrelApp* app = CVantrelApp::Get();
    bool copied = true;
    if (!oldPath.empty() && !SameFolder(FolderPart(oldPath), FolderPart(newPath))) {
        // The pictures alone: the tag, block and usage lists are not touched by a save.
        std::vector<std::string> pictures;
        CollectPictureNames(pictures);
        if (!pictures.empty() && app)
            copied = app->CopyProjectFiles(pictures, FolderPart(oldPath), FolderPart(newPath));
    }
    UpdateFrameTitles(1);
    // A mask saved outside the project folder is finished here; only one inside it can join the
    // project below.
    if (!SameFolder(FolderPart(newPath), ProjectFolder()))
        return copied;
    const unsigned style = platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion;
    if (MessageBoxById(33038, newName, style) != platform::MessageResult::Yes)
        return copied;
    if (const COnePanel* panel = GetModelContext().GetCurrentPanel()) {
        const CProjInfo& info = project.m_projInfo;
        const MaskPoint before{m_nWidth, m_nHeight};
        panel->GetPanelResolution(&m_nWidth, &m_nHeight, info.m_resolutionWidth, info.m_resolutionHeight);
        UpdateScrollSizes();
        // The file holds the old size: the new one is a change still to be saved.
        if (MaskPoint{m_nWidth, m_nHeight} != before)
            MarkModified(true);
    }
    if (project.AddMask(newName))
        GetModelContext().SetProjectModified(true);
    project.MarkMaskOpen(newName);
    return copied;
}
