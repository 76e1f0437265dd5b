/*
 * Runs the property sheet of a help button: the constructor registers the pages, and EditObject
 * ties them to one record before showing the sheet modally. The help text page writes its choice
 * straight into a number held by the general page.
 */
#include "designer/objects/ui/HelpBtnDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/objects/HelpButtonSheetRules.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/HelpButtonPage.h"
#include "designer/objects/ui/HelpTextPage.h"

CHelpBtnDlg::CHelpBtnDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::HelpButton, parent), m_general(std::make_unique<CHelpButtonPage>(*this)),
      m_helpText(std::make_unique<CHelpTextPage>())
{
    AddPages(m_general.get(), {m_helpText.get()});
    SetStatePageIndex(HelpButtonSheetRules::kStatePageIndex);
}

// Defined here because unique_ptr needs the complete page classes to delete them.
CHelpBtnDlg::~CHelpBtnDlg() = default;

int CHelpBtnDlg::EditObject(CVfHelpBtn& record)
{
    m_general->Load(record);
    m_helpText->SetHelpTextRef(m_general->HelpTextPtr(), 1);
    DisablePage().Setup(ObjectKind::HelpButton, &record.m_disable, MaskNumberPtr(), m_general->FrameChoicePtr(),
                        m_general->DisplayModePtr());
    return RunModal();
}
