/*
 * Keeps the list of loaded mask documents and runs the jobs that look into the project's masks,
 * such as renaming references, counting tag uses, deleting unused texts and collecting pictures.
 * GetMaskDocument returns the open document of a mask or loads its file without a window.
 * VisitMask builds on it: it runs a job's lambda and afterwards saves and closes only what was
 * loaded for it. Masks shown to the user enter the same list through ShowDocument, and documents
 * leave it through CloseDocument. The window library may be absent, so m_windows is tested before
 * use.
 */
#include "designer/editor/MaskDocumentManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "designer/app/TextLists.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/MaskWindows.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PrjHelpFile.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/ProjectSideFile.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VfMaskChange.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

// Object flags of the view updates.
constexpr int kResetDrawingCache = 2;

// The mask-change objects of the mask that lead to the mask of that number; none when the
// number is the mask's own.
int CountMaskChangesTo(const CVantrelDoc& document, int maskNumber)
{
    if (document.GetMaskNumber() == maskNumber)
        return 0;
    int count = 0;
    for (const auto& object : document.Objects()) {
        const auto* record = object->m_nKind == ObjectKind::MaskChange ? object->PropertiesAs<CVfMaskChange>() : nullptr;
        if (record && record->m_targetMask == maskNumber)
            ++count;
    }
    return count;
}

void ResetObjectMarks(CVantrelDoc& document, int objectFlags)
{
    // Only the bit of value 2 matters here: flags 3 reset the caches, flags 4 leave them.
    if (!(objectFlags & kResetDrawingCache))
        return;
    for (const auto& object : document.Objects())
        object->ResetCache();
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// What a data block entry holds while no tag is assigned to it.
constexpr char kEmptyBlockEntry[] = "> ??? <";

// The text kinds whose unused numbers go: standard, help and error texts.
constexpr int kTextKinds = 3;
constexpr int kHelpTexts = 1;
constexpr int kErrorTexts = 2;
constexpr size_t kTextNumbers = 65535;
using UsedTexts = std::array<std::vector<uint8_t>, kTextKinds>;

void ClearUsageLists(CProjectData& project)
{
    // The block uses are counted again from the blocks, so a rebuild never adds to them.
    for (TagList& list : project.m_tagLists)
        for (const auto& tag : list) {
            tag->m_usage.clear();
            tag->m_blockUses = 0;
        }
    for (const auto& block : project.m_blocks)
        block->m_maskUses.clear();
    for (const auto& block : project.m_graphBlocks)
        block->m_wordList.clear();
}

// Every entry of every data block but the placeholder of an empty one.
void CountBlockUses(CProjectData& project)
{
    for (const auto& block : project.m_blocks)
        for (const std::string& name : block->m_tagNames)
            if (name != kEmptyBlockEntry)
                ResolveBlockTag(project.m_tagLists, name, +1, block->m_type);
}

void Report(std::vector<std::string>* report, unsigned id, const std::string& argument)
{
    // text numbers: 107, 357, 402, 416
    if (report)
        report->push_back(FormatResString(id, {argument}));
}

void Step(platform::Progress* progress)
{
    if (progress)
        progress->Step();
}

// The tag lists are sorted by name, so a duplicate follows its twin; the earlier of two
// goes.
void RemoveDuplicateTags(CProjectData& project, platform::Progress* progress, std::vector<std::string>* report,
                         std::vector<std::string>& removed)
{
    // text numbers: 417
    if (report)
        report->push_back(LoadResString(417));
    for (TagList& list : project.m_tagLists) {
        // For the names A, A, B the first A is reported and erased and i stays 0; then A and B
        // differ and i moves to 1, where no neighbour is left. Staying put after an erase is what
        // catches three equal names, which lose two. Writing the test as i + 1 keeps an empty list
        // from wrapping below zero.
        for (size_t i = 0; i + 1 < list.size();) {
            if (list[i]->m_name != list[i + 1]->m_name) {
                ++i;
                continue;
            }
            // text numbers: 416
            Report(report, 416, list[i]->m_name);
            removed.push_back(list[i]->m_name);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Step(progress);
    }
}

// Numbers outside the table, such as -1 or 65535, are ignored rather than marked.
void MarkUsed(std::vector<uint8_t>& table, int number)
{
    if (number >= 0 && static_cast<size_t>(number) < kTextNumbers)
        table[static_cast<size_t>(number)] = 1;
}

// What the tags and print forms use besides the masks.
void MarkProjectTexts(const CProjectData& project, UsedTexts& used)
{
    // List 0 supplies unit texts and list 1 error and help texts. The error table gets its marks
    // only here, since the mask walk merges just standard and help texts.
    for (const auto& tag : project.m_tagLists[0]) {
        MarkUsed(used[0], tag->m_unitText1);
        MarkUsed(used[0], tag->m_unitText2);
    }
    for (const auto& form : project.m_printForms) {
        MarkUsed(used[0], form->m_titleText);
        for (const auto& entry : form->m_entries)
            MarkUsed(used[0], entry->m_textNumber);
    }
    for (const auto& tag : project.m_tagLists[1]) {
        MarkUsed(used[kErrorTexts], tag->m_errorTextNumber);
        MarkUsed(used[kHelpTexts], tag->m_helpTextNumber);
    }
}

void DeleteUnusedTexts(CProjectData& project, const UsedTexts& used)
{
    for (int kind = 0; kind < kTextKinds; ++kind) {
        TextList* list = nullptr;
        GetTextKindTable(kind, project, &list);
        // Numbers are gathered first because DeleteTextByNumber changes the list being walked. A
        // text numbered outside the table has no usage mark to consult and is kept.
        std::vector<int> unused;
        for (const auto& text : *list)
            if (text->m_number >= 0 && static_cast<size_t>(text->m_number) < kTextNumbers &&
                !used[kind][static_cast<size_t>(text->m_number)])
                unused.push_back(text->m_number);
        for (int number : unused)
            DeleteTextByNumber(number, *list);
    }
}

void StartProgress(platform::Progress* progress, size_t masks)
{
    if (!progress)
        return;
    progress->SetRange(0, static_cast<int>(masks) + 2);
    progress->SetPosition(0);
}

}  // namespace

CMaskDocumentManager::CMaskDocumentManager() = default;

CMaskDocumentManager::~CMaskDocumentManager() = default;

std::vector<MaskDocument*> CMaskDocumentManager::OpenDocuments()
{
    std::vector<MaskDocument*> open;
    for (const auto& document : m_documents)
        if (document->IsShown())
            open.push_back(document.get());
    return open;
}

int CMaskDocumentManager::CountOpenMaskDocuments() const
{
    return static_cast<int>(std::count_if(m_documents.begin(), m_documents.end(),
                                          [](const auto& document) { return document->IsShown(); }));
}

void CMaskDocumentManager::CloseAll()
{
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get());
}

// A document that is not in the list is ignored. Otherwise the object has been destroyed on
// return, so the caller must not use its pointer again.
void CMaskDocumentManager::CloseDocument(CEditorMaskDocument* document)
{
    auto found = std::find_if(m_documents.begin(), m_documents.end(),
                              [document](const auto& held) { return held.get() == document; });
    if (found == m_documents.end())
        return;
    // Ownership moves to a local first: the erase would otherwise destroy the document while its
    // window and OnCloseDocument still need it. Code run by them no longer finds it in the list.
    std::unique_ptr<CEditorMaskDocument> closing = std::move(*found);
    m_documents.erase(found);
    if (closing->IsShown() && m_windows)
        m_windows->CloseMask(closing->Document());
    closing->Document().OnCloseDocument();
}

bool CMaskDocumentManager::PrintDirect(CEditorMaskDocument& document)
{
    return m_windows && m_windows->PrintDirect(document.Document());
}

bool CMaskDocumentManager::PrintOnPage(CEditorMaskDocument& document, QPainter& painter, const MaskPrintPage& page)
{
    return m_windows && m_windows->PrintOnPage(document.Document(), painter, page);
}

// The open document whose mask number names the entry's file.
CEditorMaskDocument* CMaskDocumentManager::FindOpenDocument(const CMaskData& entry) const
{
    // The entry's open flag is not consulted here: each shown document's mask number is turned
    // into its name in the project, and the names are compared by key. A document whose number has
    // no name never matches.
    const CProjectData& project = GetOpenProject();
    for (const auto& document : m_documents) {
        if (!document->IsShown())
            continue;
        std::string name;
        if (project.GetMaskNameByNumber(&name, document->Document().GetMaskNumber()) &&
            MaskNameKey(name) == MaskNameKey(entry.m_fileName))
            return document.get();
    }
    return nullptr;
}

CEditorMaskDocument* CMaskDocumentManager::FindDocumentByPath(const std::string& path) const
{
    for (const auto& document : m_documents)
        if (document->IsShown() && platform::IsSameFile(document->Document().GetPathName(), path))
            return document.get();
    return nullptr;
}

// The document of the file; nullptr when it was refused (the document said why).
std::unique_ptr<CVantrelDoc> CMaskDocumentManager::ReadMaskFile(const std::string& path) const
{
    auto document = std::make_unique<CVantrelDoc>();
    if (!document->OnOpenDocument(path))
        return nullptr;
    return document;
}

MaskDocument* CMaskDocumentManager::GetMaskDocument(const CMaskData& entry, const std::string& projectDir,
                                                    bool* openedHere)
{
    *openedHere = false;
    // An entry marked open may have no shown document, for instance in RestoreOpenMasks while no
    // windows are installed; then the file is read like that of a closed mask.
    if (entry.m_open)
        if (CEditorMaskDocument* open = FindOpenDocument(entry))
            return open;
    const std::string path = platform::StoredNamePath(projectDir, entry.m_fileName);
    if (path.empty() || !FindFileByPattern(path))
        return nullptr;
    std::unique_ptr<CVantrelDoc> document = ReadMaskFile(path);
    if (!document)
        return nullptr;
    // The false marks a document without a window. It stays in the list until closed, so a caller
    // that gets openedHere true has to close it.
    m_documents.push_back(std::make_unique<CEditorMaskDocument>(*this, std::move(document), false));
    *openedHere = true;
    return m_documents.back().get();
}

// Unlike VisitMask, this writes the file in either case, also for a mask open in the editor, and
// the result tells whether that write worked. A document loaded for the renaming is closed even if
// the save failed.
bool CMaskDocumentManager::RenameMaskReferences(const CMaskData& entry, const std::string& projectDir, bool blocks,
                                                const std::vector<std::string>& names, const std::string& newName)
{
    bool openedHere = false;
    auto* document = static_cast<CEditorMaskDocument*>(GetMaskDocument(entry, projectDir, &openedHere));
    if (!document)
        return false;
    CVantrelDoc& mask = document->Document();
    for (const std::string& name : names) {
        if (blocks)
            mask.RenameBlockReferences(name, newName);
        else
            mask.RenameTagReferences(name, newName);
    }
    const std::string path = platform::ResolvePathOrKeep(platform::StoredNamePath(projectDir, entry.m_fileName));
    const bool saved = !path.empty() && document->SaveToPath(path);
    if (openedHere)
        document->Close();
    else if (document->IsShown() && m_windows)
        m_windows->UpdateViews(mask, false);
    return saved;
}

// If the mask cannot be loaded, the visitor is not run and the caller is not told. Changes the
// visitor makes to a mask that was already open stay in memory, unsaved.
template <class Visitor>
void CMaskDocumentManager::VisitMask(const CMaskData& entry, const std::string& projectDir, Visitor visit)
{
    bool openedHere = false;
    auto* document = static_cast<CEditorMaskDocument*>(GetMaskDocument(entry, projectDir, &openedHere));
    if (!document)
        return;
    visit(document->Document());
    if (!openedHere)
        return;
    // Saving comes first, since closing discards changes, and nothing may touch the document after
    // Close.
    if (document->IsModified())
        document->Save();
    document->Close();
}

// A missing file is a report line, not a reason to stop, so the result is still true. It is also
// true for a file that exists but is refused on loading: the visitor never runs, and a caller that
// must know this has to note it in the visitor, as OptimizeProjectTexts does with scanned.
template <class Visitor>
bool CMaskDocumentManager::VisitReportedMask(const CMaskData& entry, const std::string& projectDir,
                                             std::vector<std::string>* report, Visitor visit)
{
    const bool open = entry.m_open && FindOpenDocument(entry);
    const std::string path = platform::StoredNamePath(projectDir, entry.m_fileName);
    if (!open && (path.empty() || !FindFileByPattern(path))) {
        Report(report, 107, path.empty() ? entry.m_fileName : path);
        return true;
    }
    bool goOn = true;
    VisitMask(entry, projectDir, [&](CVantrelDoc& document) { goOn = visit(document); });
    return goOn;
}

bool CMaskDocumentManager::OpenMaskFile(const std::string& path)
{
    const std::string resolved = platform::ResolvePathOrKeep(path);
    // A file already shown is activated, not loaded again; two documents of the same file would
    // overwrite each other's saves.
    if (CEditorMaskDocument* open = FindDocumentByPath(resolved)) {
        if (m_windows)
            m_windows->ActivateMask(open->Document());
        return true;
    }
    std::unique_ptr<CVantrelDoc> document = ReadMaskFile(path);
    return document && ShowDocument(std::move(document));
}

// Takes over the document in every case: on failure it is closed and destroyed, and the caller has
// nothing to clean up.
bool CMaskDocumentManager::ShowDocument(std::unique_ptr<CVantrelDoc> document)
{
    if (!m_windows) {
        // The file was read and is fine; only the window to show it is missing.
        // text numbers: 43250
        MessageBoxById(43250, document->GetMaskFileName(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        document->OnCloseDocument();
        return false;
    }
    // Listed before its window is made, so that lookups during ShowMask can find it; if the window
    // fails, the entry is taken out again.
    m_documents.push_back(std::make_unique<CEditorMaskDocument>(*this, std::move(document), true));
    CEditorMaskDocument* shown = m_documents.back().get();
    if (m_windows->ShowMask(shown->Document()))
        return true;
    CloseDocument(shown);
    return false;
}

bool CMaskDocumentManager::NewMask()
{
    if (!m_windows) {
        // text numbers: 43251
        MessageBoxById(43251, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    auto document = std::make_unique<CVantrelDoc>();
    if (!document->OnNewDocument())
        return false;
    return ShowDocument(std::move(document));
}

void CMaskDocumentManager::TakeModeOf(CMaskData& entry, const std::string& projectDir)
{
    VisitMask(entry, projectDir, [&entry](CVantrelDoc& document) { entry.m_mode = document.m_nMaskMode; });
}

// Each entry goes through two steps: a mask marked open is reopened if asked, then the entry is
// looked up in the side file, and only where that fails is the mask visited for its mode. With
// windows and four masks marked open, one without a file and one refused, reopened ends as 2; the
// missing one loses its open mark here, the refused one does not.
void CMaskDocumentManager::RestoreOpenMasks(bool reopen)
{
    ModelContext& context = GetModelContext();
    CProjectData& project = GetOpenProject();
    const std::string projectDir = context.GetProjectDir();
    CPrjHelpFile record;
    const bool sideFileRead = SerializeProjectSideFile(projectDir, context.GetProjectFile(), false, record) == 1;
    int reopened = 0;
    std::vector<std::string> notShown;
    for (const auto& entry : project.m_masks) {
        if (reopen && entry->m_open) {
            const std::string path = platform::StoredNamePath(projectDir, entry->m_fileName);
            if (path.empty() || !FindFileByPattern(path))
                entry->m_open = 0;
            else if (!m_windows)
                notShown.push_back(entry->m_fileName);
            else if (OpenMaskFile(path))
                ++reopened;
        }
        if (!record.LookupEntry(*entry, sideFileRead))
            TakeModeOf(*entry, projectDir);
    }
    // With nothing reopened, the first mask is still run through VisitMask with a visitor that
    // does nothing: a mask loaded for this is saved if loading left it modified, then closed.
    if (reopened == 0 && !project.m_masks.empty())
        VisitMask(*project.m_masks.front(), projectDir, [](CVantrelDoc&) {});
    // Waits until the loop is done, because only then have the modes been taken from the masks.
    if (!sideFileRead)
        context.UpdateProjectSideFile(0);
    if (!notShown.empty())
        // text numbers: 43252
        MessageBoxById(43252, JoinNames(notShown), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    if (CVantrelDoc* active = m_windows ? m_windows->ActiveDocument() : nullptr)
        m_windows->UpdateViews(*active, false);
}

void CMaskDocumentManager::UpdateMaskViews(int objectFlags, bool rescale)
{
    // The caches go before the redraw, which could otherwise reuse them. UpdateViews must not open
    // or close documents, as that would change m_documents under this loop.
    for (const auto& document : m_documents) {
        if (!document->IsShown())
            continue;
        ResetObjectMarks(document->Document(), objectFlags);
        if (m_windows)
            m_windows->UpdateViews(document->Document(), rescale);
    }
}

void CMaskDocumentManager::UpdateAllMaskViews(int objectFlags)
{
    if (objectFlags != 0)
        UpdateMaskViews(objectFlags, false);
}

std::vector<std::string> CMaskDocumentManager::CollectUsedPictures()
{
    const std::string projectDir = GetModelContext().GetProjectDir();
    std::vector<std::string> names;
    for (const auto& entry : GetOpenProject().m_masks)
        VisitMask(*entry, projectDir, [&names](CVantrelDoc& document) { document.CollectPictureNames(names); });
    return names;
}

// The order matters: duplicates go first so that references are counted against one tag per name,
// then old usage is cleared, then the masks are walked, and blocks are counted last. The result is
// the sum of what CollectReferences returns for each mask read. The walk cannot be cancelled, as
// its visitor returns true throughout.
int CMaskDocumentManager::SearchTagUsage(platform::Progress* progress, std::vector<std::string>* report,
                                         std::vector<std::string>* pictures, std::vector<std::string>* removedTags)
{
    CProjectData& project = GetOpenProject();
    const std::string projectDir = GetModelContext().GetProjectDir();
    StartProgress(progress, project.m_masks.size() + (removedTags ? 3 : 0));
    if (removedTags)
        RemoveDuplicateTags(project, progress, report, *removedTags);
    ClearUsageLists(project);
    int count = 0;
    for (const auto& entry : project.m_masks)
        VisitReportedMask(*entry, projectDir, report, [&](CVantrelDoc& document) {
            // text numbers: 357
            Report(report, 357, entry->m_fileName);
            Step(progress);
            // The objects are put in their order first; a mask opened here is saved so.
            document.MoveStaticObjectsFirst();
            count += document.CollectReferences(project.m_blocks, project.m_graphBlocks, report, pictures, removedTags);
            return true;
        });
    Step(progress);
    CountBlockUses(project);
    Step(progress);
    return count;
}

// Works by marking: numbers found in masks, tags and print forms are set in the used tables, and
// texts left unmarked are deleted at the end. The result counts uses in masks, not deleted texts.
int CMaskDocumentManager::OptimizeProjectTexts(platform::Progress* progress, std::vector<std::string>* report)
{
    CProjectData& project = GetOpenProject();
    const std::string projectDir = GetModelContext().GetProjectDir();
    UsedTexts used;
    for (auto& table : used) {
        table.assign(kTextNumbers, 0);
        // Number 0 is marked from the start, so a text with that number is never deleted.
        table[0] = 1;
    }
    StartProgress(progress, project.m_masks.size());
    int count = 0;
    bool cancelled = false;
    bool incomplete = false;
    for (const auto& entry : project.m_masks) {
        bool scanned = false;
        cancelled = !VisitReportedMask(*entry, projectDir, report, [&](CVantrelDoc& document) {
            // Set on entry to the visitor, so it stays false for a mask that is missing or
            // refused, and that later blocks the deletion.
            scanned = true;
            // text numbers: 402
            Report(report, 402, entry->m_fileName);
            if (CancelledAfterStep(progress))
                return false;
            std::vector<uint8_t> texts, helpTexts;
            document.MarkUsedTexts(texts, helpTexts);
            // Both tables must have at least 65535 entries after MarkUsedTexts, as they are
            // indexed directly. With marks of 1, a mask using texts 5 and 9 and help text 5 adds 3
            // to count, and a second mask using text 5 adds 1 more, while the mark in used[0]
            // stays 1.
            for (size_t number = 1; number < kTextNumbers; ++number) {
                count += texts[number] + helpTexts[number];
                used[0][number] |= texts[number];
                used[kHelpTexts][number] |= helpTexts[number];
            }
            return true;
        });
        if (cancelled)
            break;
        incomplete = incomplete || !scanned;
    }
    Step(progress);
    MarkProjectTexts(project, used);
    Step(progress);
    // A mask that was not read may use any text, so nothing may be taken as unused.
    if (incomplete && !cancelled) {
        // text numbers: 46661
        if (report)
            report->push_back(LoadResString(46661));
    } else if (!cancelled) {
        DeleteUnusedTexts(project, used);
    }
    Step(progress);
    return count;
}

int CMaskDocumentManager::ForEachMaskDocument(int maskNumber)
{
    const std::string projectDir = GetModelContext().GetProjectDir();
    // For example, with two mask changes to mask 3 in mask 2 and one in mask 3 itself, the result
    // for 3 is 2.
    int count = 0;
    for (const auto& entry : GetOpenProject().m_masks)
        VisitMask(*entry, projectDir,
                  [&count, maskNumber](CVantrelDoc& document) { count += CountMaskChangesTo(document, maskNumber); });
    return count;
}

std::vector<std::string> CMaskDocumentManager::CollectMaskPictures(const CMaskData& entry)
{
    std::vector<std::string> names;
    VisitMask(entry, GetModelContext().GetProjectDir(),
              [&names](CVantrelDoc& document) { document.CollectPictureNames(names); });
    return names;
}

bool CMaskDocumentManager::GetActiveMaskSize(int* width, int* height) const
{
    const CVantrelDoc* active = m_windows ? m_windows->ActiveDocument() : nullptr;
    if (!active)
        return false;
    *width = active->m_nWidth;
    *height = active->m_nHeight;
    return true;
}

CVantrelDoc* CMaskDocumentManager::ActiveMaskDoc() const
{
    return m_windows ? m_windows->ActiveDocument() : nullptr;
}

bool CMaskDocumentManager::HasActiveMask() const
{
    return m_windows && m_windows->ActiveDocument();
}

MaskDocument* CMaskDocumentManager::ActiveDocument()
{
    // The window library hands out the CVantrelDoc, so the list entry that holds it is found by
    // comparing addresses. The result is also null when the active document is not in the list as
    // shown.
    const CVantrelDoc* active = m_windows ? m_windows->ActiveDocument() : nullptr;
    for (const auto& document : m_documents)
        if (active && document->IsShown() && &document->Document() == active)
            return document.get();
    return nullptr;
}
