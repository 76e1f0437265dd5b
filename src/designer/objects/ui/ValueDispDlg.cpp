/*
 * Joins the value display's general page and a colour page into one modal sheet that edits the
 * record in place.
 */
#include "designer/objects/ui/ValueDispDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/DisableObject.h"

CValueDispDlg::CValueDispDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::ValueDisplay, parent), m_colors(std::make_unique<CColorSelPage>()),
      m_general(std::make_unique<CValueDispGeneral>(*this, *m_colors))
{
    // The general page holds a reference to the colour page, so m_colors is declared first and
    // destroyed last.
    AddPages(m_general.get(), {});
    AddPage(m_colors.get(), m_colors->windowTitle());
}

CValueDispDlg::~CValueDispDlg() = default;

int CValueDispDlg::EditObject(CVfValueDisplay& record)
{
    m_general->Load(record);
    DisablePage().Setup(Kind(), &record.m_disable, MaskNumberPtr(), m_general->FrameIndexPtr());
    return RunModal();
}
