/*
 * Joins a general page and a colour page into one modal sheet that edits a time/date record in
 * place.
 */
#include "designer/objects/ui/TimeDateDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfTimeDate.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/TimeDatePage.h"

CTimeDateDlg::CTimeDateDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::TimeDate, parent), m_colors(std::make_unique<CColorSelPage>()),
      m_general(std::make_unique<CTimeDatePage>(*m_colors))
{
    AddPages(m_general.get(), {});
    AddPage(m_colors.get(), m_colors->windowTitle());
}

CTimeDateDlg::~CTimeDateDlg() = default;

int CTimeDateDlg::EditObject(CVfTimeDate& record)
{
    // Load comes before Setup because it fills the frame index whose address Setup receives. The
    // page keeps a pointer to the record, which must outlive the modal run.
    m_general->Load(record);
    DisablePage().Setup(Kind(), &record.m_disable, MaskNumberPtr(), m_general->FrameIndexPtr());
    return RunModal();
}
