/*
 * Keeps the shared values of a state-carrying object's general page in members and moves them to
 * and from the controls. LoadShared fills the members and the working states before the page is
 * shown, and the first OnSetActive lets the derived page set itself up. Leaving the page or
 * pressing OK reads the controls back, after which StoreShared hands the results to the record.
 * States, preview and mode changes go through the CStatePageControl, which calls back into
 * ReadControls and WriteControls.
 */
#include "designer/objects/ui/StateGeneralPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "designer/app/ui/ResText.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/StatePageWidgets.h"

CStateGeneralPage::CStateGeneralPage(CObjectSheet& sheet, int modeCount, bool withTouch)
    : m_sheet(sheet), m_bWithTouch(withTouch)
{
    setWindowTitle(ResText(45038));
    m_states = new CStatePageControl(m_sheet, this);
    m_states->SetTextPageOptions(true, nullptr);
    m_states->SetBitmapPageOptions(0, nullptr);
    m_displayMode = MakeDisplayModeCombo(this, modeCount);
    const FrameRadios frame = MakeFrameRadios(this);
    m_frameBox = frame.box;
    m_frame = frame.group;
    const TouchBoxes touch = MakeTouchBoxes(this);
    m_delayed = touch.delayed;
    m_double = touch.doubleTouch;
    // The boxes exist even without touch options, so WriteControls can set them without a check.
    m_delayed->setVisible(withTouch);
    m_double->setVisible(withTouch);
    m_previewLabel = new QLabel(ResText(45014), this);
    m_colorLabel = new QLabel(ResText(45013), this);
    m_states->SetSelectorWidgets({}, m_previewLabel);
    // The lambdas make virtual calls, so a derived page's own ReadControls and WriteControls run
    // as well.
    m_states->SetControlExchange([this] { ReadControls(); }, [this] { WriteControls(); });
    // activated fires on a user's choice only; the setCurrentIndex in WriteControls therefore does
    // not apply the mode again.
    connect(m_displayMode, &QComboBox::activated, this, &CStateGeneralPage::OnDisplayMode);
}

CStateGeneralPage::~CStateGeneralPage() = default;

void CStateGeneralPage::LoadShared(int frameChoice, int32_t displayMode, int32_t delayedTouch, int32_t doubleTouch,
                                   const StateList& states)
{
    m_nFrame = frameChoice;
    m_nDisplayMode = displayMode;
    m_nDelayedTouch = delayedTouch;
    m_nDoubleTouch = doubleTouch;
    m_states->LoadStates(states);
}

// Either touch pointer may be null for a record without that option. The frame is not written
// here, and the working states are gone from the page afterwards.
void CStateGeneralPage::StoreShared(int32_t& displayMode, int32_t* delayedTouch, int32_t* doubleTouch,
                                    StateList& states)
{
    displayMode = m_nDisplayMode;
    if (delayedTouch)
        *delayedTouch = m_nDelayedTouch;
    if (doubleTouch)
        *doubleTouch = m_nDoubleTouch;
    m_states->MoveStatesInto(states);
}

void CStateGeneralPage::ReadControls()
{
    // A stored mode the combo does not offer stays as it is.
    if (m_displayMode->currentIndex() >= 0)
        m_nDisplayMode = m_displayMode->currentIndex();
    m_nFrame = RadioIndex(m_frame);
    // Hidden boxes are skipped, so the loaded touch values stay unchanged.
    if (m_bWithTouch) {
        m_nDelayedTouch = m_delayed->isChecked() ? 1 : 0;
        m_nDoubleTouch = m_double->isChecked() ? 1 : 0;
    }
}

void CStateGeneralPage::WriteControls()
{
    // An index beyond the list leaves the combo at -1: with three modes offered, a stored 4
    // selects nothing, and ReadControls then keeps the 4.
    m_displayMode->setCurrentIndex(m_nDisplayMode);
    SetRadioIndex(m_frame, m_nFrame);
    m_delayed->setChecked(m_nDelayedTouch != 0);
    m_double->setChecked(m_nDoubleTouch != 0);
}

void CStateGeneralPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        Initialise();
        // The flag ends only after Initialise, because ApplyDisplayMode treats the first run
        // differently: it neither reads the controls at its start nor resets the pictures.
        m_states->EndFirstRun();
        return;
    }
    WriteControls();
    Reactivate();
}

void CStateGeneralPage::Reactivate()
{
    m_states->OnPageActive();
}

bool CStateGeneralPage::OnKillActive()
{
    // Other pages can hold pointers to these values, so they are brought up to date before another
    // page is shown.
    ReadControls();
    return true;
}

bool CStateGeneralPage::OnApply()
{
    ReadControls();
    return true;
}

void CStateGeneralPage::OnCancel()
{
    m_states->DiscardStates();
}

void CStateGeneralPage::OnDisplayMode()
{
    // m_nDisplayMode is not set here; ApplyDisplayMode calls ReadControls, which takes it from the
    // combo.
    m_states->ApplyDisplayMode(m_displayMode->currentIndex());
}
