#pragma once

#include <string>
#include <vector>

#include "platform/Progress.h"

class CMaskData;
class CPalette;
class CMaskSettingsEntry;
class QPainter;

namespace platform {
struct ReportRect;
}  // namespace platform

// One open mask document, as the project commands see it.
class MaskDocument {
public:
    virtual ~MaskDocument() = default;
    // The mask file name as the mask directory holds it (relative to the project folder).
    virtual std::string GetMaskFileName() const = 0;
    virtual bool IsModified() const = 0;
    // Read from a file of an older format; it counts as modified for the save question.
    virtual bool IsConverted() const = 0;
    // Saves under its own path; false when that failed (the document said why).
    virtual bool Save() = 0;
    // Writes itself to that path without a dialog; false when that failed.
    virtual bool SaveToPath(const std::string& path) = 0;
    // Closes without saving; the document is gone afterwards.
    virtual void Close() = 0;
    // The mask's mode (0 to 2), which the mask directory keeps for it.
    virtual int GetMaskMode() const = 0;
    // The mask's own settings into the record of the all-mask settings: screen saver,
    // second timer, background, mode flags and size (the names, the selections and the
    // changed flag are the caller's).
    virtual void GetMaskSettings(CMaskSettingsEntry& entry) const { (void)entry; }
    // The record's settings into the mask: the objects outside a smaller size go without
    // a question, then the screen saver and the second timer, the background, the mode
    // flags (into the mask directory too), the size, and the frame titles.
    virtual void ApplyMaskSettings(const CMaskSettingsEntry& entry) { (void)entry; }
    // Counts as modified (the frame titles show it); its user saves it later.
    virtual void MarkModified() {}
    // The document's Save As: the user names the new file, the mask is written there and
    // takes that path (a mask now in the project folder may join the mask directory);
    // false when cancelled or when the save failed (the document said why).
    virtual bool SaveAs() { return false; }
    // Every object not wholly inside the mask goes, without a question and without undo,
    // after each object's drawing cache was reset; the views are redrawn.
    virtual void RemoveObjectsOutsideMask() {}
    // Prints the mask on the application's printer as its window draws it (a mask opened
    // without a window too); false when nothing was printed.
    virtual bool PrintDirect() { return false; }
    // Draws the mask as PrintDirect prints it, with its footer, into the page rectangle
    // (device pixels) of a document that is printing now (a mask opened without a window
    // too); false when nothing was drawn.
    virtual bool PrintOnPage(QPainter& painter, const platform::ReportRect& page)
    {
        (void)painter;
        (void)page;
        return false;
    }
    // Moves every colour of the mask to the nearest colour of the new palette.
    virtual void RemapPaletteColors(const CPalette* oldPalette, const CPalette* newPalette)
    {
        (void)oldPalette;
        (void)newPalette;
    }
    // A new panel resolution: the objects that stick out of it go without a question, then
    // the mask takes the size with that size attribute.
    virtual void ResizeMask(int width, int height, int sizeAttribute)
    {
        (void)width;
        (void)height;
        (void)sizeAttribute;
    }
};

// The open mask documents of the mask editor. The editor installs its own; without one
// there are no documents, and every operation here finds nothing to do (the application
// says so where the user asked for a mask).
class MaskDocuments {
public:
    virtual ~MaskDocuments() = default;
    // The open documents of the mask template, in the template's order.
    virtual std::vector<MaskDocument*> OpenDocuments() { return {}; }
    // Closes every document without saving.
    virtual void CloseAll() {}
    // The document of a mask directory entry: the open one (openedHere false), or the file
    // opened without a window in that folder (openedHere true; the caller closes it);
    // nullptr when none can be had.
    virtual MaskDocument* GetMaskDocument(const CMaskData& entry, const std::string& projectDir, bool* openedHere)
    {
        (void)entry;
        (void)projectDir;
        *openedHere = false;
        return nullptr;
    }
    // Every reference of the mask's objects to one of the names, tags or (with the block
    // flag) data and curve archive blocks, takes the new name (empty: the reference is
    // left empty); the mask is then saved under its file, and a mask opened for this is
    // closed again. False when the mask could not be had or saved (the document said why).
    virtual bool RenameMaskReferences(const CMaskData& entry, const std::string& projectDir, bool blocks,
                                      const std::vector<std::string>& names, const std::string& newName)
    {
        (void)entry;
        (void)projectDir;
        (void)blocks;
        (void)names;
        (void)newName;
        return false;
    }
    // Reopens the masks the directory marks open (with the flag; without it none).
    virtual void RestoreOpenMasks(bool reopen) { (void)reopen; }
    // Opens the mask file in a window (an open one is activated); false when it failed.
    virtual bool OpenMaskFile(const std::string& path)
    {
        (void)path;
        return false;
    }
    // A new mask document from the template.
    virtual bool NewMask() { return false; }
    // Every mask view takes the mask size at the zoom (rescale) and is redrawn; flags 2
    // resets each object's drawing cache first.
    virtual void UpdateMaskViews(int objectFlags, bool rescale)
    {
        (void)objectFlags;
        (void)rescale;
    }
    // The picture names the masks use (from the rebuild of their usage lists).
    virtual std::vector<std::string> CollectUsedPictures() { return {}; }
    // Empties the usage lists of every tag, data block and curve archive block and fills
    // them again from all masks, each put with its static objects first (a mask opened for
    // this is saved so); then every data block entry counts as a block use of its tag. Unknown names and missing files go to the report, the
    // pictures the masks use to the list (each when given). With the removed-tags list, a
    // tag whose name the next tag of its list also has is deleted first and its name
    // listed there. Returns what the masks'
    // reference walks counted.
    virtual int SearchTagUsage(platform::Progress* progress, std::vector<std::string>* report,
                               std::vector<std::string>* pictures, std::vector<std::string>* removedTags)
    {
        (void)removedTags;
        (void)progress;
        (void)report;
        (void)pictures;
        return 0;
    }
    // How many mask-change objects of all masks lead to the mask number (masks opened
    // without a window as needed).
    virtual int ForEachMaskDocument(int maskNumber)
    {
        (void)maskNumber;
        return 0;
    }
    // The picture names the objects of one mask use; empty when it cannot be had.
    virtual std::vector<std::string> CollectMaskPictures(const CMaskData& entry)
    {
        (void)entry;
        return {};
    }
    // Deletes every standard, help and error text that neither a mask nor the tags nor
    // the print forms use; a cancel during the mask scan deletes nothing. Returns the
    // number of text uses found in the masks.
    virtual int OptimizeProjectTexts(platform::Progress* progress, std::vector<std::string>* report)
    {
        (void)progress;
        (void)report;
        return 0;
    }
    // The size of the active mask document; false while none is active.
    virtual bool GetActiveMaskSize(int* width, int* height) const
    {
        (void)width;
        (void)height;
        return false;
    }
    // True while a mask document is the active one.
    virtual bool HasActiveMask() const { return false; }
    // The active mask document; nullptr while none is active.
    virtual MaskDocument* ActiveDocument() { return nullptr; }
};
