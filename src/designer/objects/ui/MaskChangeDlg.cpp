/*
 * Joins the general page of a mask change object to the shared object sheet and runs both on one
 * record.
 */
#include "designer/objects/ui/MaskChangeDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfMaskChange.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/MaskChangeGeneral.h"

CMaskChangeDlg::CMaskChangeDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::MaskChange, parent), m_general(std::make_unique<CMaskChangeGeneral>(*this))
{
    AddPages(m_general.get(), {});
}

CMaskChangeDlg::~CMaskChangeDlg() = default;

int CMaskChangeDlg::EditObject(CVfMaskChange& record)
{
    m_general->Load(record);
    // The condition page gets pointers into the general page and the sheet, so it reads their
    // current values.
    DisablePage().Setup(ObjectKind::MaskChange, &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr(),
                        m_general->DisplayModePtr());
    return RunModal();
}
