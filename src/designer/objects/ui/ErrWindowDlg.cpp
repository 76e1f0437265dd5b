/*
 * Runs the property sheet of an error window, giving the condition page pointers into the record
 * and into the general page's values.
 */
#include "designer/objects/ui/ErrWindowDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfErrWindow.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/ErrWindowGeneral.h"

CErrWindowDlg::CErrWindowDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::ErrorWindow, parent), m_general(std::make_unique<CErrWindowGeneral>())
{
    AddPages(m_general.get(), {});
}

CErrWindowDlg::~CErrWindowDlg() = default;

int CErrWindowDlg::EditObject(CVfErrWindow& record)
{
    m_general->Load(record);
    // The display mode and allow pointers keep their null defaults.
    DisablePage().Setup(Kind(), &record.m_disable, MaskNumberPtr(), m_general->FrameValuePtr());
    return RunModal();
}
