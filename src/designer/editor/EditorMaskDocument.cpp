#include "designer/editor/EditorMaskDocument.h"

#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/VantrelDoc.h"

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
