/*
 * Runs the property sheet of a switch: EditObject loads the record into the general page, gives
 * the condition page pointers to that page's frame choice and display mode, and returns the modal
 * result.
 */
#include "designer/objects/ui/SwitchDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfSwitch.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/SwitchGeneral.h"

CSwitchDlg::CSwitchDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::Switch, parent), m_general(std::make_unique<CSwitchGeneral>(*this))
{
    AddPages(m_general.get(), {});
}

CSwitchDlg::~CSwitchDlg() = default;

int CSwitchDlg::EditObject(CVfSwitch& record)
{
    m_general->Load(record);
    DisablePage().Setup(ObjectKind::Switch, &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr(),
                        m_general->DisplayModePtr());
    return RunModal();
}
