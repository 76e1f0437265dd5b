#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/editor/DrawObj.h"
#include "designer/editor/MaskRect.h"
#include "designer/editor/UndoEntry.h"
#include "designer/model/Version.h"

namespace platform {
class Archive;
class CompileLog;
}
class EmbeddedItemWatch;
class MaskDrawView;
class MaskViewLink;
struct MaskDC;
class CPalette;
class CVfCurveDiagram;
class COneBlockInfo;
class CGraphBlock;

// The document of the active mask window; nullptr while none is active.
CVantrelDoc* GetActiveMaskDoc();

// One hit of the object search: the mask, the object's position and the text found.
struct COneSearchHit {
    std::string maskName;
    std::string position;
    std::string text;
};

// The document of one mask: its drawing objects in drawing order (first drawn first,
// static objects under dynamic ones), the mask-wide attributes, a bounded undo list and
// the mask file.
class CVantrelDoc {
public:
    using ObjectList = std::vector<std::unique_ptr<CDrawObj>>;

    static constexpr uint16_t kVersionMajor = 1;
    static constexpr uint16_t kVersionMinor = 66;
    static constexpr size_t kMaxObjects = 4096;
    static constexpr size_t kUndoLimit = 50;
    static constexpr int kNoMask = 65000;
    static constexpr int kNoBackground = 0xFFFF;
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Results of reading a mask file.
    // Unreadable: missing, a link to nothing, no regular file, or not readable; Damaged: read
    // but not a mask file.
    enum class LoadResult { Ok, Newer, Damaged, Unreadable };

    CVantrelDoc();
    CVantrelDoc(const CVantrelDoc&) = delete;
    CVantrelDoc& operator=(const CVantrelDoc&) = delete;
    ~CVantrelDoc();

    void SetViewLink(MaskViewLink* views) { m_views = views; }

    // Objects.
    const ObjectList& Objects() const { return m_objectList; }
    // Takes the object into the mask: static kinds before the first dynamic object,
    // dynamic ones at the end; with restore before the object of that id when it is still
    // there. The 4097th object and a second error or help window are refused with their
    // messages, and the object stays with the caller. Unless restoring, an undo entry.
    bool AddObject(std::unique_ptr<CDrawObj>& object, bool restore = false, uint64_t beforeId = CUndoEntry::kNoObject);
    // Adds a copy; a refused copy is deleted: nullptr.
    CDrawObj* AddCopy(std::unique_ptr<CDrawObj> copy);
    // Takes the object out of the mask (it is handed back to the caller): its tag uses by
    // this mask are released, and unless noUndo an undo entry keeps a copy. An object not
    // in the mask gives nullptr; the mask counts as changed either way.
    std::unique_ptr<CDrawObj> RemoveObject(CDrawObj* object, bool noUndo);
    // The topmost object under the point; a help window only when nothing else is there,
    // unless the help-window option puts it first.
    CDrawObj* ObjectAt(MaskPoint point, bool helpWindowOption) const;
    // Marks for redraw every object touching the rectangle, and so on from each of them.
    void MarkOverlappingObjects(const CDrawObj* object, MaskRect rect);
    // Draws the objects in list order: all while m_bRedrawAll is set, else those marked
    // for redraw (their marks are cleared). A pass that drew an object being moved or
    // resized clears m_bRedrawAll. The first screen pass after a printout measures every
    // text again. The active view's selected objects get their trackers on the screen.
    // On a clipped screen painter the objects outside the clip are passed over.
    void DrawObjects(const MaskDC& dc, const MaskDrawView* view, const MaskRect& clipRect, int option);
    // Every object measures its text again (after printing at another scale).
    void ResetDrawCaches();
    // Static (kinds 2 to 8) and other objects; the sum.
    int CountObjects(uint16_t* staticCount, uint16_t* dynamicCount) const;
    // The index of the first object at or after `from` that is not static; npos when none.
    size_t FindFirstDynamicObject(size_t from = 0) const;
    size_t IndexOf(const CDrawObj* object) const;
    // Takes the object out of the drawing order and puts it just before `before` (at the
    // end for nullptr, and where it was when `before` is not in the mask); false when the
    // object is not in the mask. The arrange commands change the order only so.
    bool MoveObjectBefore(const CDrawObj* object, const CDrawObj* before);
    CDrawObj* FindObject(uint64_t id) const;

    // Undo.
    void RecordUndo(CDrawObj& object, int action, size_t limit = kUndoLimit);
    // The newest entry, or the oldest (a list of one entry keeps it then).
    void RemoveUndoEntry(bool newest);
    void OnEditUndo();
    bool CanUndo() const { return !m_undoList.empty(); }
    size_t UndoCount() const { return m_undoList.size(); }
    const CUndoEntry* NewestUndoEntry() const { return m_undoList.empty() ? nullptr : m_undoList.back().get(); }

    // The mask directory.
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    // The name the mask is listed under in the mask directory (MaskNameInProject).
    std::string GetMaskFileName() const;
    // The mask's number in the project's mask directory, with its file number and name;
    // 65000 while it is not listed (the outs are then left alone).
    uint16_t GetMaskNumber(uint16_t* fileNumber = nullptr, std::string* name = nullptr) const;
    int GetBackgroundColor() const { return m_nBackColor; }

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    bool IsConverted() const { return m_bConverted != 0; }

    // The mask archive: version, objects, the twelve attributes and the embedded items.
    // A load that fails throws platform::ArchiveError; a newer file stops after the version.
    void Serialize(platform::Archive& archive);
    // Brings an older mask to the current version; steps run by the file's version code.
    bool ConvertOldMask(int versionCode);

    // Reads the mask file into this document; nothing changes unless the whole file is read.
    LoadResult LoadMaskFile(const std::string& path);
    // The file as it is now; false when it cannot be written (the old file stays whole).
    bool SaveMaskFile(const std::string& path, std::string* error) const;
    // Opening and saving as the document commands do: their messages on failure.
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // The mask directory no longer counts the mask as open.
    void OnCloseDocument();
    // A converted mask is asked about on close as a modified one.
    bool NeedsSaveQuestion();

    // The mask size goes to the views' scroll sizes when it differs from the size they
    // were last given.
    void UpdateScrollSizes();
    // A new mask in a file the user names: the panel's resolution, written at once and,
    // when it lies in the project folder and the user agrees, listed in the project.
    bool OnNewDocument();
    // Saves under the path, or the document's own, or a name the user is asked for;
    // with replace the document takes the name.
    bool DoSaveMask(const std::string& path, bool replace, bool maskTitle);
    // Saves a modified mask, then closes it (for walks that opened it themselves).
    void SaveAndClose();
    // The object's place is repainted in every view.
    void InvalidateObjectInViews(CDrawObj* object);

    // Refuses (platform::ArchiveError) an object whose class or record does not fit its kind.
    static void CheckObjectKinds(const ObjectList& objects);

    // Reads and writes the archive bytes alone (tests and the clipboard).
    LoadResult LoadArchiveBytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> StoreArchiveBytes() const;

    // What the mask's objects refer to (VantrelDocReferences.cpp). The report gets one
    // line per tag name the project does not define; such a name is erased from its
    // record only when it is one of the removed tags. Returns how many were erased.
    int CollectReferences(std::vector<std::unique_ptr<COneBlockInfo>>& blocks,
                          std::vector<std::unique_ptr<CGraphBlock>>& graphBlocks, std::vector<std::string>* report,
                          std::vector<std::string>* pictures, const std::vector<std::string>* removedTags = nullptr);
    // Each tag the object's record names that the project knows gains a use by the mask
    // (pasted objects); nothing is reported, erased or marked modified.
    void RegisterObjectTagUses(CDrawObj& object);
    // 1 when the name was unknown and erased, else 0; a known tag gains a use by the mask.
    int RegisterTagUse(std::string& name, uint16_t mask, std::vector<std::string>* report, int kind,
                       const MaskRect* rect, const std::vector<std::string>* removedTags = nullptr);
    // The picture files of the objects' states, lower case, each once (usage untouched).
    void CollectPictureNames(std::vector<std::string>& names) const;
    // Both tables hold 65536 flags indexed by text number.
    void MarkUsedTexts(std::vector<uint8_t>& texts, std::vector<uint8_t>& helpTexts) const;
    void SearchObjects(int kind, std::string text, bool exact, std::vector<COneSearchHit>& hits) const;
    void RenameTagReferences(const std::string& oldName, const std::string& newName);
    void RenameBlockReferences(const std::string& oldName, const std::string& newName);
    // The records stay cached in the array until clear: pass clear after objects went.
    CVfCurveDiagram* FindCurveDiagram(const std::string& number, std::vector<CVfCurveDiagram*>& records,
                                      bool clear) const;
    int FindRecipeIndex(const std::string& name, std::vector<std::string>* names, bool clear) const;

    // The mask as a whole (VantrelDocMaskOps.cpp).
    void GetMaskSize(int* width, int* height, int* pages = nullptr) const;
    void SetMaskSize(int width, int height, int pages, const int* valueB = nullptr, const int* valueA = nullptr);
    bool RemoveObjectsOutside(int width, int height, bool ask, bool undo, bool stopAfterQuestion);
    // Stops at the first object the mask mode (-1: the document's) does not allow; with
    // report its text goes into the log as an error, or without a log into a box.
    bool CheckObjectsForPanel(platform::CompileLog* log, int mode, bool report) const;
    int CountOverlaps() const;
    int CountMaskChangesTo(int maskNumber) const;
    // Puts every static object found after the first dynamic one just before it, keeping
    // their order; how many moved.
    int MoveStaticObjectsFirst();
    int GetNextGroupId(int start) const;
    // The mask information printout of one object kind: the printer is given every object
    // of the kind in list order, the first with first set (it holds the page, the columns
    // and the font it prints with). False when the mask has no object of the kind.
    bool PrintObjectsOfKind(int kind, const std::function<void(const CDrawObj& object, bool first)>& print) const;
    void RemapPaletteColors(const CPalette* oldPalette, const CPalette* newPalette);
    // Sets the modified mark, and with retitle shows it in the frame titles.
    void MarkModified(bool retitle);
    // Flags 1 the titles, 2 the icons; false when a window is not a mask frame.
    bool UpdateFrameTitles(int flags);
    std::string GetFrameTitle(int* icon = nullptr) const;
    void SetMaskFlags(int mode);
    // After the file went to its new path: the pictures follow into a new folder, the
    // titles change and a mask now in the project folder may join the mask directory.
    bool SaveMaskAs(const std::string& newPath);
    // The Save As command: the prompt names the file (the current path suggested), then
    // SaveMaskAs; false when cancelled or when the save failed.
    bool OnFileSaveAs();
    // Every view of the mask is redrawn.
    void UpdateAllViews();

    // The copies of embedded files open on the desktop (VantrelDocEmbedded.cpp); made on
    // first use, they end with the mask.
    EmbeddedItemWatch& EmbeddedItems();
    // The number for a new embedded item: one above the largest in the mask.
    int32_t NextItemNumber() const;

    // Attributes of the mask.
    MaskPoint m_appliedSize;
    int m_nBackColor;
    int m_bPrinted = 0;
    int m_bRedrawAll = 1;
    int m_nWidth = 640;
    int m_nHeight = 480;
    int m_nMaskMode = 0;
    int m_nPages = 1;
    int m_nValueB = 0;
    int m_nValueA = 0;
    MaskRect m_usedRect;
    int m_nLoadVersion = 0;
    int m_nSaverTime = 0;
    int m_nSaverTime2 = 0;
    int m_bSaver = 0;
    int m_bSaver2 = 0;
    int m_nSaverMask = kNoMask;
    int m_bConverted = 0;
    CVersion m_version{kVersionMajor, kVersionMinor};

private:
    void LoadArchive(platform::Archive& archive);
    void StoreArchive(platform::Archive& archive);
    void ReadAttributes(platform::Archive& archive, int code);
    void ReadEmbeddedItems(platform::Archive& archive);
    void TakeContentsOf(CVantrelDoc& other);
    bool RefuseSecondWindow(const CDrawObj& object);
    void ReleaseTagUses(const CDrawObj& object);
    void Forget(CDrawObj* object);

    // The steps of ConvertOldMask.
    void DoubleCoordinates();
    void DivideCoordinates();
    void RaiseKinds();
    void LowerTagNames();
    void ClearBargraphOptions();
    void MapOldFontSizes();
    void ResolveShortPictureNames();
    void ConvertRecipesAndErrorWindows();
    void ConvertColorsAndConditions();

    ObjectList m_objectList;
    std::deque<std::unique_ptr<CUndoEntry>> m_undoList;
    std::string m_pathName;
    bool m_modified = false;
    MaskViewLink* m_views = nullptr;
    // Embedded items.
    std::unique_ptr<EmbeddedItemWatch> m_embeddedItems;
};
