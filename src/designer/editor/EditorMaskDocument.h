#pragma once

#include <memory>
#include <string>

#include "designer/app/MaskDocuments.h"

class CVantrelDoc;
class CMaskDocumentManager;

// One mask document of the editor as the project commands see it: a CVantrelDoc read from
// its mask file, shown in a window or opened without one for a walk over the masks.
class CEditorMaskDocument : public MaskDocument {
public:
    CEditorMaskDocument(CMaskDocumentManager& manager, std::unique_ptr<CVantrelDoc> document, bool shown);
    ~CEditorMaskDocument() override;

    std::string GetMaskFileName() const override;
    bool IsModified() const override;
    bool IsConverted() const override;
    bool Save() override;
    bool SaveToPath(const std::string& path) override;
    void Close() override;
    int GetMaskMode() const override;
    void GetMaskSettings(CMaskSettingsEntry& entry) const override;
    void ApplyMaskSettings(const CMaskSettingsEntry& entry) override;
    void MarkModified() override;
    bool SaveAs() override;
    void RemoveObjectsOutsideMask() override;
    bool PrintDirect() override;
    bool PrintOnPage(QPainter& painter, const platform::ReportRect& page) override;
    void RemapPaletteColors(const CPalette* oldPalette, const CPalette* newPalette) override;
    void ResizeMask(int width, int height, int sizeAttribute) override;

    CVantrelDoc& Document() const { return *m_document; }
    bool IsShown() const { return m_shown; }

private:
    CMaskDocumentManager& m_manager;
    std::unique_ptr<CVantrelDoc> m_document;
    bool m_shown;
};
