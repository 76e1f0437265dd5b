/*
 * Joins the value entry's general page and a colour page into one modal sheet that edits the
 * record in place.
 */
#include "designer/objects/ui/ValueEntryDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfValueEntry.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/DisableObject.h"

CValueEntryDlg::CValueEntryDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::ValueEntry, parent), m_colors(std::make_unique<CColorSelPage>()),
      m_general(std::make_unique<CValueEntryGeneral>(*this, *m_colors))
{
    AddPages(m_general.get(), {});
    AddPage(m_colors.get(), m_colors->windowTitle());
}

CValueEntryDlg::~CValueEntryDlg() = default;

int CValueEntryDlg::EditObject(CVfValueEntry& record)
{
    m_general->Load(record);
    // The function's address lets the condition page see a function chosen while the sheet is
    // open, not just the loaded one.
    DisablePage().Setup(Kind(), &record.m_disable, MaskNumberPtr(), m_general->FrameIndexPtr(), nullptr, m_general->FunctionPtr());
    return RunModal();
}
