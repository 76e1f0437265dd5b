/*
 * Runs the general settings page of an object whose shown state is chosen by a tag. Load takes the
 * record's values into members, Initialise puts them into the controls and OnOK writes them back;
 * in between, the handlers work on the members and on the working states held by m_states. A new
 * tag or selection mode goes through UpdateLimits, which derives the largest state count and cuts
 * surplus states. m_bWriting marks changes the code makes itself, so that the signals of the spin
 * boxes are not taken for user input.
 */
#include "designer/objects/ui/FlagDisplayGeneral.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/objects/FlagDisplaySheetRules.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/StatePageWidgets.h"

namespace {

using namespace FlagDisplaySheetRules;

// The value tags, then the bit tags, of classes 0 and 2, with their types.
constexpr int kValueTagList = 0;
constexpr int kBitTagList = 2;
// ResolveTagSelection looks in every list with this data type.
constexpr int kAnyList = 5;

}  // namespace

CFlagDisplayGeneral::CFlagDisplayGeneral(CObjectSheet& sheet) : CStateGeneralPage(sheet, kAllDisplayModes, false)
{
    BuildControls();
}

CFlagDisplayGeneral::~CFlagDisplayGeneral() = default;

void CFlagDisplayGeneral::BuildControls()
{
    m_tag = new CGeneralTagField(this);
    m_tag->Setup(kValueTagList, true, true, false, true);
    // The combo lists two tag lists, which the field does not fill: the page fills it.
    m_tag->BrowseButton()->disconnect(m_tag);
    // Both options take the address of m_nSelectionMode rather than its value, so the member must
    // stay in place as long as m_states uses it.
    m_states->SetTextPageOptions(true, &m_nSelectionMode);
    m_states->SetBitmapPageOptions(0, &m_nSelectionMode);

    QGroupBox* selectionBox = MakeRadioGroup(this, TextId(45034), {TextId(45035), TextId(45036)}, &m_selection);
    m_count = new QSpinBox(this);
    m_count->setAccelerated(true);
    m_index = new QSpinBox(this);
    m_names = new QComboBox(this);
    m_states->SetSelectorWidgets({m_index, m_names}, m_previewLabel);

    auto* grid = new QGridLayout(this);
    PlaceTagField(grid, *m_tag, 0);
    grid->addWidget(new QLabel(ResText(45004), this), 2, 0);
    grid->addWidget(m_displayMode, 2, 1);
    grid->addWidget(m_frameBox, 3, 0);
    grid->addWidget(selectionBox, 3, 1);
    grid->addWidget(new QLabel(ResText(45033), this), 4, 0);
    grid->addWidget(m_count, 4, 1);
    grid->addWidget(new QLabel(ResText(44335), this), 5, 0);
    grid->addWidget(m_names, 5, 1);
    grid->addWidget(m_index, 5, 2);
    grid->addWidget(m_colorLabel, 6, 0);
    grid->addWidget(m_states->ColorButton(), 6, 1);
    grid->addWidget(m_previewLabel, 7, 0);
    grid->addWidget(m_states->Preview(), 7, 1, 1, 2);

    connect(m_tag, &CGeneralTagField::tagChanged, this, &CFlagDisplayGeneral::OnTagChanged);
    connect(m_tag->BrowseButton(), &QPushButton::clicked, this, &CFlagDisplayGeneral::OnBrowse);
    connect(m_selection, &QButtonGroup::idClicked, this, &CFlagDisplayGeneral::OnSelectionMode);
    connect(m_names, &QComboBox::activated, this, &CFlagDisplayGeneral::OnStateChosen);
    // QSpinBox::valueChanged also fires when code sets a value or narrows the range, hence the
    // test of m_bWriting; activated and idClicked come from the user alone and need none.
    connect(m_count, &QSpinBox::valueChanged, this, [this] {
        if (!m_bWriting)
            OnStateCount();
    });
    connect(m_index, &QSpinBox::valueChanged, this, [this] {
        if (!m_bWriting)
            OnStateChosen();
    });
}

void CFlagDisplayGeneral::Load(CVfFlagDisplay& record)
{
    m_pRecord = &record;
    m_strTag = record.m_tag;
    m_nSelectionMode = SelectionModeOfRecord(record.m_indexMode);
    LoadShared(FrameChoiceShowingSunkenFirst(record.m_frameStyle), record.m_displayMode, 0, 0, record.m_states);
}

int CFlagDisplayGeneral::StateCount() const
{
    return static_cast<int>(m_states->States().size());
}

// WriteControls has to come before OnTagChanged, because UpdateLimits reads the selection mode
// back from the radio buttons and would replace the loaded mode by whatever they showed. Refresh
// builds m_labels, so it precedes SetLabels.
void CFlagDisplayGeneral::Initialise()
{
    FillTags(m_strTag);
    WriteControls();
    Refresh(false, true);
    m_states->SetLabels(m_labels);
    m_states->ApplyDisplayMode(m_nDisplayMode);
    OnTagChanged();
}

// Both lists go into one combo before the name is looked up, so a tag of either list can be
// selected. Signals are blocked meanwhile, which is why OnSelectionChanged is called by hand
// afterwards.
void CFlagDisplayGeneral::FillTags(std::string name)
{
    QComboBox* combo = m_tag->Combo();
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        QtComboChoiceBox box(*combo);
        FillTagCombo(&box, kValueTagList, true, true, false, true, nullptr);
        FillTagCombo(&box, kBitTagList, true, true, false, true, nullptr);
        ResolveTagSelection(&box, name, kAnyList, true, nullptr, nullptr, true);
    }
    m_tag->OnSelectionChanged();
}

// Falls back to the first entry when nothing is selected. A name the project does not know brings
// a warning, an empty one does not; both leave the unknown data type, from which UpdateLimits then
// derives the limit.
void CFlagDisplayGeneral::TakeTag()
{
    if (m_tag->Combo()->currentIndex() < 0 && m_tag->Combo()->count() > 0)
        m_tag->Combo()->setCurrentIndex(0);
    m_strTag = m_tag->SelectedName();
    int index = -1;
    int dataType = kUnknownTagDataType;
    if (!GetOpenProject().LocateTag(m_strTag, index, &dataType, true)) {
        if (!m_strTag.empty())
            MessageBoxById(109, m_strTag, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        dataType = kUnknownTagDataType;
    }
    m_nDataType = dataType;
}

// Applies the limit given by the selection mode and the bits of the tag. With 16 states and a
// limit that drops to 8, setRange silently pulls the count box to 8, StateCount() is still 16, and
// ResizeStates(8) deletes the rest and leaves the index range at 0 to 7. A higher limit adds no
// states.
void CFlagDisplayGeneral::UpdateLimits()
{
    ReadControls();
    m_nLargest = LargestStateCount(m_nSelectionMode, BitsOfDataType(m_nDataType));
    m_bWriting = true;
    m_count->setRange(1, m_nLargest);
    m_bWriting = false;
    if (StateCount() > m_nLargest)
        ResizeStates(m_nLargest);
    // ResizeStates clears m_bWriting on its way out, so the flag is set anew for these two boxes.
    m_bWriting = true;
    m_count->setValue(StateCount());
    m_index->setRange(0, StateCount() - 1);
    m_bWriting = false;
    if (!m_states->IsFirstRun())
        Refresh(false, m_nSelectionMode == kBitMode);
}

void CFlagDisplayGeneral::ResizeStates(int count)
{
    // The qualified name calls the rule function, not this method. The count is held to
    // m_nLargest, so UpdateLimits must have set that first.
    FlagDisplaySheetRules::ResizeStates(m_states->States(), ClampStateCount(count, m_nLargest));
    const int last = StateCount() - 1;
    m_bWriting = true;
    m_index->setRange(0, last);
    m_bWriting = false;
    // The current state may have been deleted: it is taken again by its index.
    m_states->SelectState(std::min(m_states->CurrentIndex(), last));
}

// Bit mode names each state; index mode leaves m_labels as it was. The combo is refilled just when
// the number of states has changed, and m_labels is then copied from its entries.
void CFlagDisplayGeneral::RebuildLabels()
{
    if (m_nSelectionMode != kBitMode)
        return;
    if (m_names->count() != StateCount()) {
        const QSignalBlocker blocker(m_names);
        m_names->clear();
        for (const std::string& label : BitLabels(StateCount()))
            m_names->addItem(QString::fromStdString(label));
    }
    m_labels.clear();
    for (int i = 0; i < m_names->count(); ++i)
        m_labels << m_names->itemText(i);
    RelabelStates(m_sheet, *m_states, m_labels, true, &m_nSelectionMode, 0, &m_nSelectionMode);
}

// Brings the page in line with the members. The labels come first, then the current state is
// pulled back to the last one if it lies beyond the end, and m_states is refreshed last, when
// mode, frame and selection are settled.
void CFlagDisplayGeneral::Refresh(bool readControls, bool rebuildLabels)
{
    if (readControls)
        ReadControls();
    if (rebuildLabels)
        RebuildLabels();
    if (m_states->CurrentIndex() >= StateCount())
        m_states->SelectState(StateCount() - 1);
    const bool indexMode = m_nSelectionMode == kIndexMode;
    m_names->setVisible(!indexMode);
    m_index->setVisible(indexMode);
    const bool noStates = ForcesNoFrame(m_nDisplayMode);
    m_frameBox->setEnabled(!noStates);
    // The frame choice is overwritten, not just disabled, so returning to another display mode
    // does not bring the earlier frame back.
    if (noStates)
        m_nFrame = kNoFrameChoice;
    m_states->Refresh(false);
}

void CFlagDisplayGeneral::ReadControls()
{
    CStateGeneralPage::ReadControls();
    m_nSelectionMode = RadioIndex(m_selection);
}

// Setting the two spin boxes would otherwise run OnStateCount and OnStateChosen, which change the
// states while the page is half written.
void CFlagDisplayGeneral::WriteControls()
{
    m_bWriting = true;
    CStateGeneralPage::WriteControls();
    SetRadioIndex(m_selection, m_nSelectionMode);
    m_count->setValue(StateCount());
    m_index->setValue(m_states->CurrentIndex());
    {
        const QSignalBlocker blocker(m_names);
        m_names->setCurrentIndex(m_states->CurrentIndex());
    }
    m_bWriting = false;
}

void CFlagDisplayGeneral::Reactivate()
{
    if (m_states->CurrentIndex() < 0 || m_states->CurrentIndex() >= StateCount())
        m_states->SelectState(0);
    Refresh(false, true);
}

void CFlagDisplayGeneral::OnOK()
{
    if (!m_pRecord)
        return;
    m_tag->StoreTag(m_pRecord->m_tag, m_sheet.GetMaskNumber());
    m_pRecord->m_frameStyle = StoredOfFrameChoice(m_nFrame);
    m_pRecord->m_indexMode = IndexModeOfSelection(m_nSelectionMode);
    StoreShared(m_pRecord->m_displayMode, nullptr, nullptr, m_pRecord->m_states);
}

// The data type found by TakeTag decides how many bits UpdateLimits counts with, so the order
// matters.
void CFlagDisplayGeneral::OnTagChanged()
{
    TakeTag();
    UpdateLimits();
}

void CFlagDisplayGeneral::OnBrowse()
{
    const std::string name = EditTagProperties(m_tag->SelectedName(), kValueTagList, this);
    FillTags(name);
    OnTagChanged();
}

// ReadControls fetches the newly chosen mode. The labels are rebuilt before ApplyDisplayMode uses
// them, so the final Refresh need not do it again.
void CFlagDisplayGeneral::OnDisplayMode()
{
    ReadControls();
    RebuildLabels();
    m_states->SetLabels(m_labels);
    m_states->ApplyDisplayMode(m_nDisplayMode);
    Refresh(false, false);
}

void CFlagDisplayGeneral::OnSelectionMode()
{
    UpdateLimits();
}

void CFlagDisplayGeneral::OnStateCount()
{
    ResizeStates(m_count->value());
    Refresh(false, true);
}

// The visible selector decides: the spin box in index mode, the name combo in bit mode. The clamp
// turns the -1 of an empty combo into 0 and requires at least one state, which the count box's
// minimum of 1 upholds.
void CFlagDisplayGeneral::OnStateChosen()
{
    const int index = m_nSelectionMode == kIndexMode ? m_index->value() : m_names->currentIndex();
    m_states->SelectState(std::clamp(index, 0, StateCount() - 1));
    Refresh(false, false);
}
