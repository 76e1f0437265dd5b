/*
 * Builds the two bargraph pages, loads both from one record and runs the sheet over them.
 */
#include "designer/objects/ui/BarDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/objects/ui/BarOptionsPage.h"
#include "designer/objects/ui/BargraphGeneral.h"
#include "designer/objects/ui/DisableObject.h"

// The options page takes a reference to the general page, so m_general must stay declared before
// m_options.
CBarDlg::CBarDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::Bargraph, parent), m_general(std::make_unique<CBargraphGeneral>(*this)),
      m_options(std::make_unique<CBarOptionsPage>(*this, *m_general))
{
    AddPages(m_general.get(), {m_options.get()});
}

CBarDlg::~CBarDlg() = default;

int CBarDlg::EditObject(CVfBargraph& record)
{
    m_general->Load(record);
    m_options->Load(record);
    // Setup follows the loads, as the pointers taken from m_general aim at values that its Load
    // fills.
    DisablePage().Setup(Kind(), &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr(), nullptr,
                        m_general->FunctionPtr());
    return RunModal();
}
