/*
 * Runs the property sheet of a text display, whose general page and colour page work together.
 * EditObject loads the record first, then gives the condition page pointers to the general page's
 * frame and function values.
 */
#include "designer/objects/ui/TextDisplayDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/TextDisplayGeneral.h"

// The general page keeps a reference to the colour page, so m_colors is created first and, being
// declared first, destroyed last.
CTextDisplayDlg::CTextDisplayDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::TextDisplay, parent), m_colors(std::make_unique<CColorSelPage>()),
      m_general(std::make_unique<CTextDisplayGeneral>(*m_colors))
{
    AddPages(m_general.get(), {});
    AddPage(m_colors.get(), m_colors->windowTitle());
}

CTextDisplayDlg::~CTextDisplayDlg() = default;

int CTextDisplayDlg::EditObject(CVfTextDisplay& record)
{
    m_general->Load(record);
    DisablePage().Setup(Kind(), &record.m_disable, MaskNumberPtr(), m_general->FrameIndexPtr(), nullptr,
                        m_general->FunctionPtr());
    return RunModal();
}
