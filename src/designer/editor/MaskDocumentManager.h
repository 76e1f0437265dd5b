#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/app/MaskDocuments.h"

class CEditorMaskDocument;
class CVantrelDoc;
class MaskWindows;
class QPainter;
struct MaskPrintPage;

// The mask documents of the open project: the masks open in the editor and the masks a
// walk over the project opens without a window, one at a time. It reads and writes mask
// files through CVantrelDoc and finds the project through the model context; windows to
// show a mask come from the editor's window library once it is installed.
class CMaskDocumentManager : public MaskDocuments {
public:
    CMaskDocumentManager();
    ~CMaskDocumentManager() override;
    CMaskDocumentManager(const CMaskDocumentManager&) = delete;
    CMaskDocumentManager& operator=(const CMaskDocumentManager&) = delete;

    void InstallWindows(MaskWindows* windows) { m_windows = windows; }

    std::vector<MaskDocument*> OpenDocuments() override;
    void CloseAll() override;
    MaskDocument* GetMaskDocument(const CMaskData& entry, const std::string& projectDir, bool* openedHere) override;
    bool RenameMaskReferences(const CMaskData& entry, const std::string& projectDir, bool blocks,
                              const std::vector<std::string>& names, const std::string& newName) override;
    void RestoreOpenMasks(bool reopen) override;
    bool OpenMaskFile(const std::string& path) override;
    bool NewMask() override;
    void UpdateMaskViews(int objectFlags, bool rescale) override;
    std::vector<std::string> CollectUsedPictures() override;
    int SearchTagUsage(platform::Progress* progress, std::vector<std::string>* report,
                       std::vector<std::string>* pictures, std::vector<std::string>* removedTags) override;
    int OptimizeProjectTexts(platform::Progress* progress, std::vector<std::string>* report) override;
    bool GetActiveMaskSize(int* width, int* height) const override;
    bool HasActiveMask() const override;
    MaskDocument* ActiveDocument() override;

    // The document of the active mask window; nullptr while none is active.
    CVantrelDoc* ActiveMaskDoc() const;
    // The number of masks open in the editor.
    int CountOpenMaskDocuments() const;
    // Every open mask's views are redrawn; flags 0 does nothing.
    void UpdateAllMaskViews(int objectFlags);
    // The mask-change objects of all masks of the project that lead to that mask (a mask's
    // own number counts 0 in it).
    int ForEachMaskDocument(int maskNumber) override;
    std::vector<std::string> CollectMaskPictures(const CMaskData& entry) override;

    // Takes the document out of its list and closes it without saving.
    void CloseDocument(CEditorMaskDocument* document);
    // Prints the document through its window, one without a window through a view that
    // is never shown; false when nothing was printed.
    bool PrintDirect(CEditorMaskDocument& document);
    // Draws the document's printout on the page of a document that is printing now, from
    // the painter's origin; false when nothing was drawn.
    bool PrintOnPage(CEditorMaskDocument& document, QPainter& painter, const MaskPrintPage& page);

private:
    CEditorMaskDocument* FindOpenDocument(const CMaskData& entry) const;
    CEditorMaskDocument* FindDocumentByPath(const std::string& path) const;
    std::unique_ptr<CVantrelDoc> ReadMaskFile(const std::string& path) const;
    bool ShowDocument(std::unique_ptr<CVantrelDoc> document);
    void TakeModeOf(CMaskData& entry, const std::string& projectDir);
    // A mask of the directory, open or opened here, handed to the visitor; one opened here
    // is saved when modified and closed afterwards.
    template <class Visitor>
    void VisitMask(const CMaskData& entry, const std::string& projectDir, Visitor visit);
    // As VisitMask; a missing mask file is reported into the list (when given). The visitor
    // returns false to stop the walk; so does this then.
    template <class Visitor>
    bool VisitReportedMask(const CMaskData& entry, const std::string& projectDir, std::vector<std::string>* report,
                           Visitor visit);

    std::vector<std::unique_ptr<CEditorMaskDocument>> m_documents;
    MaskWindows* m_windows = nullptr;
};
