/*
 * Edits a text display record through copied values and states. Load fills them, the first
 * OnSetActive builds the control contents through Initialise, and OnOK writes everything back. The
 * colour page works on this page's state list, so the preview is redrawn from that list on each
 * activation. The block shown and the block stored can differ, and m_bBlockChosen decides which
 * one OnOK keeps.
 */
#include "designer/objects/ui/TextDisplayGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "designer/app/TagChoice.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/BackColorListBox.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/objects/WorkingStates.h"
#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/ComboItems.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/FunctionField.h"
#include "designer/objects/ui/StatePreview.h"
#include "platform/MessageSink.h"

namespace Rules = TextDisplaySheetRules;

namespace {
// The catalogue functions offered to text entries.
constexpr int kFunctionMode = 1;
// The preview shows the text in this font slot, whatever the state's.
constexpr int kPreviewFontSlot = 15;
}  // namespace

// The colour page is held by reference and must outlive this page. The single label is passed to
// it along with the states in Initialise.
CTextDisplayGeneral::CTextDisplayGeneral(CColorSelPage& colorPage) : m_colorPage(colorPage)
{
    setWindowTitle(ResText(45070));
    m_labels << QStringLiteral("Dummy");
    BuildControls();
}

void CTextDisplayGeneral::BuildControls()
{
    m_block = new QComboBox(this);
    m_dataBlock = new QPushButton(this);
    m_dataBlock->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_addresses = new CBackColorListBox(this);
    m_function = new CFunctionField(this);
    m_frame = new CFrameChoiceBox(this);
    m_preview = new CPreviewStatic(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(1640), this), 0, 0);
    grid->addWidget(m_block, 0, 1);
    grid->addWidget(m_dataBlock, 0, 2);
    grid->addWidget(new QLabel(ResText(45063), this), 1, 0);
    grid->addWidget(m_addresses, 1, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(45060), this), 2, 0);
    grid->addWidget(m_function->Combo(), 2, 1, 1, 2);
    grid->addWidget(m_function->DelayedBox(), 3, 1);
    grid->addWidget(m_function->DoubleBox(), 3, 2);
    grid->addWidget(m_frame, 4, 0);
    grid->addWidget(m_preview, 4, 1, 1, 2);

    // The flag is set here and not in OnBlockChosen, because OnSetActive calls that method too,
    // without any choice by the user. The activated signal comes only from user action, so
    // setCurrentIndex does not set the flag either.
    connect(m_block, &QComboBox::activated, this, [this] {
        m_bBlockChosen = true;
        OnBlockChosen();
    });
    connect(m_dataBlock, &QPushButton::clicked, this, &CTextDisplayGeneral::OnDataBlockSheet);
    connect(m_function, &CFunctionField::functionChanged, this, &CTextDisplayGeneral::Refresh);
}

// The record is kept by pointer and must live until OnOK. Its states are copied, so edits made
// before OK do not reach it.
void CTextDisplayGeneral::Load(CVfTextDisplay& record)
{
    m_pRecord = &record;
    m_values = Rules::LoadGeneral(record);
    m_states = WorkingStates::CopyOf(record.m_states, 1);
}

void CTextDisplayGeneral::Initialise()
{
    m_dataBlock->setVisible(!GetTagChoiceProject().m_projInfo.m_links.empty());
    FillBlocks();
    m_function->Load(kFunctionMode, m_values.function, m_values.delayedTouch, m_values.doubleTouch);
    m_sample = LoadResString(33061);
    // The colour page receives the address of m_states, the same list whose first state Refresh
    // shows and OnOK stores.
    m_colorPage.SetStates(&m_states, m_labels, nullptr, &m_sample, true, true);
    m_frame->SetChoice(m_values.frameIndex);
    m_bInitialised = true;
}

// The combo box and m_blockItems are refilled together, since SelectedItem maps the current index
// to a name in that list. The selection is made afterwards, by OnSetActive or OnDataBlockSheet.
void CTextDisplayGeneral::FillBlocks()
{
    m_blockItems = Rules::TextBlockNames(GetTagChoiceProject().m_blocks);
    FillItemCombo(*m_block, m_blockItems, -1);
}

// Runs on each activation, but sets up the page only once. A block name missing from the list
// leaves the combo box without a selection; OnBlockChosen then takes the first entry and writes
// its name to m_values.block, so the next activation looks for a listed name.
void CTextDisplayGeneral::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
    if (Rules::ReportsBlock(GetTagChoiceProject().m_blocks, m_blockItems, m_values.block))
        MessageBoxById(33062, m_values.block, platform::MessageStyle::Ok);
    m_block->setCurrentIndex(FindItem(m_blockItems, m_values.block));
    OnBlockChosen();
    Refresh();
}

// With an empty list nothing can be selected, and m_values.block keeps its name.
void CTextDisplayGeneral::OnBlockChosen()
{
    if (m_block->currentIndex() < 0 && !m_blockItems.empty())
        m_block->setCurrentIndex(0);
    if (const std::string* name = SelectedItem(m_block, m_blockItems))
        m_values.block = *name;
    FillValueTextList(*m_addresses, m_values.block, true, false);
}

void CTextDisplayGeneral::OnDataBlockSheet()
{
    CVantrelApp* app = CVantrelApp::Get();
    const std::string chosen = app ? app->RunDataBlockSheet(m_values.block) : m_values.block;
    // The sheet may have changed the project's blocks, so the list is rebuilt before the returned
    // name is looked up. If that name is not listed, the combo box goes back to the block held so
    // far.
    FillBlocks();
    const int listed = FindItem(m_blockItems, chosen);
    if (listed >= 0) {
        m_block->setCurrentIndex(listed);
        m_values.block = chosen;
        m_bBlockChosen = true;
    } else {
        m_block->setCurrentIndex(FindItem(m_blockItems, m_values.block));
    }
    FillValueTextList(*m_addresses, m_values.block, true, false);
}

void CTextDisplayGeneral::ReadControls()
{
    m_values.function = m_function->SelectedFunction();
    m_values.delayedTouch = m_function->DelayedTouch();
    m_values.doubleTouch = m_function->DoubleTouch();
    m_values.frameIndex = m_frame->Choice();
}

// Runs when the function changes and on each activation. The controls are read first, so that
// m_values, to which the condition page has pointers, is up to date.
void CTextDisplayGeneral::Refresh()
{
    ReadControls();
    m_function->Refresh();
    if (!m_states.empty())
        ShowStateText(*m_preview, *m_states.front(), m_sample, m_states.front()->m_fontSize, kPreviewFontSlot);
}

bool CTextDisplayGeneral::OnKillActive()
{
    // Before Initialise the controls hold no record values, and reading them would overwrite those
    // from Load.
    if (!m_bInitialised)
        return true;
    ReadControls();
    if (const std::string* name = SelectedItem(m_block, m_blockItems))
        m_values.block = *name;
    return true;
}

bool CTextDisplayGeneral::OnApply()
{
    return OnKillActive();
}

void CTextDisplayGeneral::OnOK()
{
    // If the page was never activated, its controls were never filled, so the record is left as it
    // is.
    if (!m_bInitialised || !m_pRecord)
        return;
    ReadControls();
    const std::string* name = SelectedItem(m_block, m_blockItems);
    m_values.block = name ? *name : std::string();
    // A stored name the list lacks is shown as the first block but kept; an object without
    // a block takes the one shown.
    if (!m_bBlockChosen && !m_pRecord->m_dataBlockName.empty())
        m_values.block = m_pRecord->m_dataBlockName;
    // The block name must be settled before this call: the fallback above reads the stored name
    // from the record that StoreGeneral is about to write.
    Rules::StoreGeneral(m_values, *m_pRecord);
    WorkingStates::MoveInto(m_states, m_pRecord->m_states);
}

// Drops the working copies and leaves the record alone. Refresh checks for an empty list before it
// uses the first state.
void CTextDisplayGeneral::OnCancel()
{
    m_states.clear();
}
