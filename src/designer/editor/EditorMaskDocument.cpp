/*
 * Presents a CVantrelDoc through the MaskDocument interface that the project commands use. Most
 * calls go straight to the owned document, while closing, direct printing and page printing go
 * through the manager, which is held by reference and must outlive this object. Mask settings
 * travel in both directions through a CMaskSettingsEntry: one method fills it from the document
 * and the other writes it back.
 */
#include "designer/editor/EditorMaskDocument.h"

#include <QPaintDevice>
#include <QPainter>

#include "designer/app/MaskSettingsEntry.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ReportPrinter.h"

CEditorMaskDocument::CEditorMaskDocument(CMaskDocumentManager& manager, std::unique_ptr<CVantrelDoc> document,
                                         bool shown)
    : m_manager(manager), m_document(std::move(document)), m_shown(shown)
{
}

CEditorMaskDocument::~CEditorMaskDocument() = default;

std::string CEditorMaskDocument::GetMaskFileName() const { return m_document->GetMaskFileName(); }

bool CEditorMaskDocument::IsModified() const { return m_document->IsModified(); }

bool CEditorMaskDocument::IsConverted() const { return m_document->IsConverted(); }

bool CEditorMaskDocument::Save() { return m_document->OnSaveDocument(m_document->GetPathName()); }

bool CEditorMaskDocument::SaveToPath(const std::string& path) { return m_document->OnSaveDocument(path); }

void CEditorMaskDocument::Close() { m_manager.CloseDocument(this); }

int CEditorMaskDocument::GetMaskMode() const { return m_document->m_nMaskMode; }

// Leaves m_targetSet as the caller has it, although ApplyMaskSettings reads that field when the
// saver is on.
void CEditorMaskDocument::GetMaskSettings(CMaskSettingsEntry& entry) const
{
    const CVantrelDoc& doc = *m_document;
    entry.m_saverOn = doc.m_bSaver;
    entry.m_saverTime = doc.m_nSaverTime;
    entry.m_targetMask = doc.m_nSaverMask;
    entry.m_timer2On = doc.m_bSaver2;
    entry.m_timer2Value = doc.m_nSaverTime2;
    entry.m_backColor = doc.m_nBackColor;
    entry.m_maskFlags = doc.m_nMaskMode;
    doc.GetMaskSize(&entry.m_width, &entry.m_height, &entry.m_sizeAttribute);
    // The pair is crossed: attribute 4 comes from m_nValueB and attribute 5 from m_nValueA.
    entry.m_attribute4 = doc.m_nValueB;
    entry.m_attribute5 = doc.m_nValueA;
}

void CEditorMaskDocument::ApplyMaskSettings(const CMaskSettingsEntry& entry)
{
    CVantrelDoc& doc = *m_document;
    int width = 0, height = 0;
    doc.GetMaskSize(&width, &height);
    // One smaller side is enough: going from 640 x 480 to 800 x 400 removes what lies outside 800
    // x 400. The old size has to be read before SetMaskSize replaces it.
    if (entry.m_width < width || entry.m_height < height)
        doc.RemoveObjectsOutside(entry.m_width, entry.m_height, false, false, false);
    doc.m_bSaver = entry.m_saverOn;
    doc.m_bSaver2 = entry.m_timer2On;
    // Switched off, the screen saver keeps the target the record holds.
    doc.m_nSaverTime = entry.m_saverOn ? entry.m_saverTime : 0;
    // With target mask 7, a saver that is off stores 7; one that is on stores 7 only if
    // m_targetSet is 1, and kNoMask otherwise.
    doc.m_nSaverMask = !entry.m_saverOn || entry.m_targetSet == 1 ? entry.m_targetMask : CVantrelDoc::kNoMask;
    doc.m_nSaverTime2 = entry.m_timer2On ? entry.m_timer2Value : 0;
    doc.m_nBackColor = entry.m_backColor;
    doc.SetMaskFlags(entry.m_maskFlags);
    doc.SetMaskSize(entry.m_width, entry.m_height, entry.m_sizeAttribute, &entry.m_attribute4, &entry.m_attribute5);
    doc.UpdateFrameTitles(1);
}

void CEditorMaskDocument::MarkModified() { m_document->MarkModified(true); }

bool CEditorMaskDocument::SaveAs() { return m_document->OnFileSaveAs(); }

// Resets the objects' caches before the removal and updates the views after it, so the views are
// refreshed from the reduced object list.
void CEditorMaskDocument::RemoveObjectsOutsideMask()
{
    CVantrelDoc& doc = *m_document;
    for (const auto& object : doc.Objects())
        object->ResetCache();
    int width = 0, height = 0;
    doc.GetMaskSize(&width, &height);
    doc.RemoveObjectsOutside(width, height, false, false, false);
    doc.UpdateAllViews();
}

bool CEditorMaskDocument::PrintDirect() { return m_manager.PrintDirect(*this); }

bool CEditorMaskDocument::PrintOnPage(QPainter& painter, const platform::ReportRect& page)
{
    if (page.Width() <= 0 || page.Height() <= 0)
        return false;
    painter.save();
    // Moves the origin to the page's upper left corner, which is why the print page below carries
    // a size and a resolution but no position.
    painter.translate(page.left, page.top);
    const MaskPrintPage printPage{page.Width(), page.Height(), painter.device()->logicalDpiY()};
    const bool printed = m_manager.PrintOnPage(*this, painter, printPage);
    // Runs whether or not printing succeeded, so the caller gets its painter back without the
    // shift.
    painter.restore();
    return printed;
}

void CEditorMaskDocument::RemapPaletteColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    m_document->RemapPaletteColors(oldPalette, newPalette);
}

// Unlike ApplyMaskSettings, this calls the removal without comparing sizes first, and it passes no
// attribute values on.
void CEditorMaskDocument::ResizeMask(int width, int height, int sizeAttribute)
{
    m_document->RemoveObjectsOutside(width, height, false, false, false);
    m_document->SetMaskSize(width, height, sizeAttribute);
}
