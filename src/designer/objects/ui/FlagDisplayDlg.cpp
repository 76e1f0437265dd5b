/*
 * Runs the property sheet of a flag display; the record is loaded into the general page before the
 * condition page gets its pointers.
 */
#include "designer/objects/ui/FlagDisplayDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/objects/ui/FlagDisplayGeneral.h"
#include "designer/objects/ui/DisableObject.h"

CFlagDisplayDlg::CFlagDisplayDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::FlagDisplay, parent), m_general(std::make_unique<CFlagDisplayGeneral>(*this))
{
    AddPages(m_general.get(), {});
}

CFlagDisplayDlg::~CFlagDisplayDlg() = default;

int CFlagDisplayDlg::EditObject(CVfFlagDisplay& record)
{
    m_general->Load(record);
    // The display mode is passed besides the frame choice, so the condition rules can take both
    // into account.
    DisablePage().Setup(ObjectKind::FlagDisplay, &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr(),
                        m_general->DisplayModePtr());
    return RunModal();
}
