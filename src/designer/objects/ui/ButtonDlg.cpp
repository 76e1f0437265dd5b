/*
 * Runs the property sheet of a button: the general page loads the record, the condition page is
 * set up and the sheet runs modally.
 */
#include "designer/objects/ui/ButtonDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBtn.h"
#include "designer/objects/ui/ButtonGeneral.h"
#include "designer/objects/ui/DisableObject.h"

CButtonDlg::CButtonDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::Button, parent), m_general(std::make_unique<CButtonGeneral>(*this))
{
    AddPages(m_general.get(), {});
}

// Defined here because destroying the unique_ptr needs the complete CButtonGeneral.
CButtonDlg::~CButtonDlg() = default;

int CButtonDlg::EditObject(CVfBtn& record)
{
    m_general->Load(record);
    // Load comes first, so the frame and mode behind these pointers are already the record's.
    DisablePage().Setup(ObjectKind::Button, &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr(),
                        m_general->DisplayModePtr());
    return RunModal();
}
