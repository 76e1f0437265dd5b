/*
 * Edits a help button's frame, touch options and single state on top of the shared state page,
 * adding the help text number and a limit on the colour. Load copies the record's values in and
 * OnOK writes them back; between the two, the colour is corrected whenever the page is reactivated
 * or its controls are read.
 */
#include "designer/objects/ui/HelpButtonPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/StatePageWidgets.h"

CHelpButtonPage::CHelpButtonPage(CObjectSheet& sheet) : CStateGeneralPage(sheet, kModesWithStatePage, true)
{
    // The single state has no label.
    m_states->SetLabels({});
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(45004), this), 0, 0);
    grid->addWidget(m_displayMode, 0, 1);
    grid->addWidget(m_frameBox, 1, 0, 2, 1);
    grid->addWidget(m_delayed, 1, 1);
    grid->addWidget(m_double, 2, 1);
    grid->addWidget(m_colorLabel, 3, 0);
    grid->addWidget(m_states->ColorButton(), 3, 1);
    grid->addWidget(m_previewLabel, 4, 0);
    grid->addWidget(m_states->Preview(), 4, 1);
}

CHelpButtonPage::~CHelpButtonPage() = default;

void CHelpButtonPage::Load(CVfHelpBtn& record)
{
    // The record is kept by address for OnOK, so it must live as long as the sheet is open.
    m_pRecord = &record;
    m_nHelpText = record.m_helpText;
    LoadShared(FrameChoiceShowingSunkenFirst(record.m_headStyle), record.m_displayMode, record.m_frameSwitchA,
               record.m_frameSwitchB, record.m_states);
}

void CHelpButtonPage::Initialise()
{
    WriteControls();
    m_states->ApplyDisplayMode(m_nDisplayMode);
}

void CHelpButtonPage::Reactivate()
{
    // Corrected before the base class carries on, so that it already works with a colour the panel
    // has.
    ClampColor();
    CStateGeneralPage::Reactivate();
}

void CHelpButtonPage::ReadControls()
{
    CStateGeneralPage::ReadControls();
    // Here the order is reversed: the base class reads the controls first, and what it took over
    // is then corrected.
    ClampColor();
}

// Does nothing without a current state. In display modes other than Colors, m_value is left as it
// is.
void CHelpButtonPage::ClampColor()
{
    CStateVfObject* state = m_states->CurrentState();
    if (state && m_states->DisplayMode() == DisplayMode::Colors)
        state->m_value = ClampPanelColor(state->m_value, 0);
}

void CHelpButtonPage::OnOK()
{
    if (!m_pRecord)
        return;
    m_pRecord->m_headStyle = m_nFrame;
    m_pRecord->m_helpText = m_nHelpText;
    StoreShared(m_pRecord->m_displayMode, &m_pRecord->m_frameSwitchA, &m_pRecord->m_frameSwitchB,
                m_pRecord->m_states);
}
