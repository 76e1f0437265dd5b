/*
 * Edits a time/date record through working copies: Load takes the frame, pattern and one state,
 * the first activation fills the controls, and OnOK writes the result back. The colour page gets
 * the address of the same state list, so both pages work on one set of states. The frame index is
 * shared by pointer too and is refreshed when the page is left. Load has to precede the first
 * activation, since later ones do not refill the format list.
 */
#include "designer/objects/ui/TimeDatePage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/VfTimeDate.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/TimeDateSheetRules.h"
#include "designer/objects/WorkingStates.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/ComboItems.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/StatePreview.h"

CTimeDatePage::CTimeDatePage(CColorSelPage& colorPage) : m_colorPage(colorPage)
{
    setWindowTitle(ResText(45070));
    m_labels << QStringLiteral("Dummy");
    m_format = new QComboBox(this);
    m_frame = new CFrameChoiceBox(this);
    m_preview = new CPreviewStatic(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(44417), this), 0, 0);
    grid->addWidget(m_format, 0, 1);
    grid->addWidget(m_frame, 1, 0);
    grid->addWidget(m_preview, 1, 1);
    connect(m_format, &QComboBox::activated, this, &CTimeDatePage::OnFormatChosen);
}

void CTimeDatePage::Load(CVfTimeDate& record)
{
    m_pRecord = &record;
    m_nFrameIndex = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    m_pattern = funcs ? TimeDateSheetRules::PatternOf(*funcs, record.m_dateTimeFormat) : std::string();
    m_states = WorkingStates::CopyOf(record.m_states, 1);
}

void CTimeDatePage::OnSetActive()
{
    if (!m_bInitialised) {
        m_formatItems.clear();
        if (const CFuncs* funcs = GetModelContext().GetFuncs())
            funcs->FillDateTimeCombo(m_formatItems);
        FillItemCombo(*m_format, m_formatItems, FindItem(m_formatItems, m_pattern));
        m_sample = m_pattern;
        m_colorPage.SetStates(&m_states, m_labels, nullptr, &m_sample, true, true);
        m_bInitialised = true;
    }
    // Stands outside the first-time block, so an index changed through FrameIndexPtr while another
    // page was open shows in the box.
    m_frame->SetChoice(m_nFrameIndex);
    UpdatePreview();
}

void CTimeDatePage::OnFormatChosen()
{
    const std::string* pattern = SelectedItem(m_format, m_formatItems);
    m_pattern = pattern ? *pattern : std::string();
    m_bFormatChosen = true;
    UpdatePreview();
}

void CTimeDatePage::UpdatePreview()
{
    // The list is empty before Load and after OnCancel, and front() on an empty list is undefined.
    if (!m_states.empty())
        ShowStateText(*m_preview, *m_states.front(), m_pattern, m_states.front()->m_fontSize);
}

bool CTimeDatePage::OnKillActive()
{
    // Before the first activation the box has not been given the loaded frame, so reading it would
    // overwrite the index with the box's own starting value.
    if (m_bInitialised)
        m_nFrameIndex = m_frame->Choice();
    return true;
}

bool CTimeDatePage::OnApply()
{
    return OnKillActive();
}

void CTimeDatePage::OnOK()
{
    // A page that was never activated has nothing from the record in its controls, so the record
    // stays as it is.
    if (!m_bInitialised || !m_pRecord)
        return;
    m_nFrameIndex = m_frame->Choice();
    m_pRecord->m_headStyle = StoredFrameOfChoice(m_nFrameIndex, true);
    const std::string* pattern = SelectedItem(m_format, m_formatItems);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    if (funcs && m_bFormatChosen)
        m_pRecord->m_dateTimeFormat =
            TimeDateSheetRules::StoredFormatOf(*funcs, pattern ? *pattern : std::string(), m_pRecord->m_dateTimeFormat);
    WorkingStates::MoveInto(m_states, m_pRecord->m_states);
}

void CTimeDatePage::OnCancel()
{
    m_states.clear();
}
