/*
 * Holds working copies of an object's states and shows the current one according to the display
 * mode. LoadStates makes the copies, ApplyDisplayMode swaps the sheet's state page, and Refresh
 * brings the colour button, preview and page controls into line. The text and bitmap pages receive
 * the addresses of the state list and the current index, so they share both with this class.
 * m_pCurrent is a borrowed pointer into the list and is taken again or nulled whenever the list
 * changes. At the end the copies either move into the record or are dropped.
 */
#include "designer/objects/ui/StatePageControl.h"

#include <QWidget>

#include "designer/app/PictureImport.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/PaletteColors.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {
// All three bytes are equal, so the colour is the same in RGB and BGR order.
constexpr uint32_t kNeutralBack = 0xC0C0C0;
}  // namespace

CStatePageControl::CStatePageControl(CObjectSheet& sheet, QWidget* page)
    : QObject(page), m_sheet(sheet), m_colorButton(new CPaletteColorButton(page)), m_preview(new CPreviewStatic(page))
{
    connect(m_colorButton, &CPaletteColorButton::clicked, this, &CStatePageControl::OnColorButton);
}

CStatePageControl::~CStatePageControl() = default;

QStringList CStatePageControl::OnOffLabels()
{
    // The two states of two-state kinds carry these names in every language.
    return {QStringLiteral("OFF"), QStringLiteral("ON")};
}

void CStatePageControl::SetControlExchange(std::function<void()> readControls, std::function<void()> writeControls)
{
    m_readControls = std::move(readControls);
    m_writeControls = std::move(writeControls);
}

void CStatePageControl::SetSelectorWidgets(std::vector<QWidget*> selector, QWidget* previewLabel)
{
    m_selector = std::move(selector);
    m_previewLabel = previewLabel;
}

void CStatePageControl::SetTextPageOptions(bool alignment, const int* numberChoice)
{
    m_textAlignment = alignment;
    m_numberChoice = numberChoice;
}

void CStatePageControl::SetBitmapPageOptions(int option, int* indexMode)
{
    m_nBitmapOption = option;
    m_bitmapIndexMode = indexMode;
}

void CStatePageControl::LoadStates(const StateList& record)
{
    m_states.clear();
    for (const auto& state : record) {
        auto copy = std::make_unique<CStateVfObject>();
        copy->Assign(*state);
        m_states.push_back(std::move(copy));
    }
    // Clearing the list destroyed the object m_pCurrent pointed at. The index is kept if it still
    // fits the new list.
    TakeCurrentState();
}

// Brings index and pointer back into agreement: index 5 with three states becomes 0, and an empty
// list gives index 0 and a null pointer, which users of m_pCurrent have to check for.
void CStatePageControl::TakeCurrentState()
{
    if (m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_states.size()))
        m_nCurrent = 0;
    m_pCurrent = m_states.empty() ? nullptr : m_states[static_cast<size_t>(m_nCurrent)].get();
}

void CStatePageControl::ReadControls()
{
    if (m_readControls)
        m_readControls();
}

void CStatePageControl::WriteControls()
{
    if (m_writeControls)
        m_writeControls();
}

void CStatePageControl::ApplyDisplayMode(int mode, bool resetPictures)
{
    if (!IsFirstRun())
        ReadControls();
    m_nMode = mode;
    TakeCurrentState();
    // On the first run the button must take the stored colour here, because the Colors branch
    // below copies the button's colour into the state and would otherwise overwrite it.
    if (IsFirstRun() && mode == DisplayMode::Colors && m_pCurrent)
        m_colorButton->SetColorIndex(m_pCurrent->m_value);
    if (m_sheet.RemoveStatePages())
        m_labels.clear();
    if (mode == DisplayMode::Texts) {
        m_labels = m_kindLabels;
        m_sheet.TextPage().SetStates(&m_states, &m_nCurrent, m_labels, m_textAlignment, false, m_numberChoice);
        m_sheet.AddStatePage(&m_sheet.TextPage());
    } else if (mode == DisplayMode::Colors) {
        // On a later switch to colours the current state takes the colour the button holds; the
        // other states are not touched here.
        if (m_pCurrent)
            m_pCurrent->m_value = m_colorButton->GetColorIndex();
    } else if (mode == DisplayMode::Bitmaps) {
        m_labels = m_kindLabels;
        m_sheet.BitmapPage().SetStates(&m_states, &m_nCurrent, m_labels, m_nBitmapOption, m_bitmapIndexMode);
        m_sheet.AddStatePage(&m_sheet.BitmapPage());
    }
    // The first run skips this so that opening the sheet leaves the loaded pictures alone.
    if (!IsFirstRun() && resetPictures)
        SetBitmapListPaths(mode, m_states);
    // This reads the controls even on the first run, so the page must have written its loaded
    // values into them before; otherwise their defaults would replace those values.
    Refresh();
}

void CStatePageControl::Refresh(bool readControls)
{
    if (readControls)
        ReadControls();
    const bool colours = m_nMode == DisplayMode::Colors;
    const bool withState = m_nMode == DisplayMode::Texts || colours || m_nMode == DisplayMode::Bitmaps;
    m_colorButton->setVisible(colours);
    for (QWidget* widget : m_selector)
        widget->setEnabled(withState);
    // Colour mode shows its state on the button and leaves the preview neutral, so the preview's
    // label is disabled there.
    if (m_previewLabel)
        m_previewLabel->setEnabled(withState && !colours);
    if (colours && m_pCurrent)
        m_colorButton->SetColorIndex(m_pCurrent->m_value);
    if (m_nMode == DisplayMode::Texts && m_pCurrent)
        ShowTextPreview();
    else if (m_nMode == DisplayMode::Bitmaps && m_pCurrent)
        ShowPicturePreview();
    else {
        m_preview->m_nMode = 1;
        m_preview->m_crBack = kNeutralBack;
    }
    // Written last, so the controls follow the current state and any values just read.
    WriteControls();
    m_preview->update();
}

void CStatePageControl::ShowTextPreview()
{
    ShowTextStatePreview(*m_preview, *m_pCurrent);
}

void CStatePageControl::ShowPicturePreview()
{
    m_preview->m_nMode = 2;
    m_preview->m_strText = m_pCurrent->m_name;
    m_preview->m_bInImageFolder = 1;
    m_preview->m_crBack = PaletteEntryColorRef(m_pCurrent->m_backColor);
}

void CStatePageControl::SelectState(int index)
{
    m_nCurrent = index;
    TakeCurrentState();
    // The controls may still show the previous state, and reading them now could carry its values
    // over to the new one.
    Refresh(false);
}

void CStatePageControl::OnColorButton()
{
    if (m_nMode != DisplayMode::Colors || !m_pCurrent)
        return;
    // The picker gets the state's own value to change; the refresh follows only when it returns
    // true.
    if (m_colorButton->PickColor(&m_pCurrent->m_value, nullptr))
        Refresh();
}

void CStatePageControl::OnPageActive()
{
    // A state page shares the index and may have changed it, so the pointer is taken again.
    TakeCurrentState();
    Refresh(false);
}

void CStatePageControl::MoveStatesInto(StateList& record)
{
    record.clear();
    // The state pages still point at these objects: they move, they are not copied.
    for (auto& state : m_states)
        record.push_back(std::move(state));
    // Moving leaves null entries behind, so the list is emptied and the borrowed pointer dropped.
    // A second call would clear the record and put nothing in it.
    m_states.clear();
    m_pCurrent = nullptr;
}

void CStatePageControl::DiscardStates()
{
    m_states.clear();
    m_pCurrent = nullptr;
}
