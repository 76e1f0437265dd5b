/*
 * Runs the property sheet of a help window, which has one general page of its own: EditObject
 * loads the record into it, sets up the disable page with the mask number and frame choice, and
 * shows the sheet modally.
 */
#include "designer/objects/ui/HelpWndDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/HelpWndPage.h"

CHelpWndDlg::CHelpWndDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::HelpWindow, parent), m_general(std::make_unique<CHelpWndPage>())
{
    AddPages(m_general.get(), {});
}

CHelpWndDlg::~CHelpWndDlg() = default;

int CHelpWndDlg::EditObject(CVfHelpWnd& record)
{
    m_general->Load(record);
    DisablePage().Setup(ObjectKind::HelpWindow, &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr());
    return RunModal();
}
