/*
 * Edits a switch record through working copies. Load copies the record into members and pads the
 * states, Initialise brings the members into the controls, and OnOK writes the result back. In
 * between, a change of tag, type, number or mask entry first runs ReadControls, so that the
 * members match the widgets, and then recomputes what depends on it: tag data type, number range,
 * enabling and mask texts, state labels. The mask edits themselves carry the masks between these
 * steps, and m_bWriting silences the spin box while code sets it.
 */
#include "designer/objects/ui/SwitchGeneral.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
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

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfSwitch.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/SwitchSheetRules.h"
#include "designer/objects/WorkingStates.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/StatePageWidgets.h"

namespace {

// The switch writes a byte, word or double-word tag of class 0 or 1.
constexpr int kValueTagList = 0;
constexpr int kMaskDigits = 8;
// Edits 0 to 3 hold the ON mask and 4 to 7 the OFF mask, so the index modulo this count gives the
// byte within either mask.
constexpr size_t kOffEdits = SwitchSheetRules::kOffTexts;

QStringList ToQt(const std::vector<std::string>& labels)
{
    QStringList list;
    for (const std::string& label : labels)
        list << QString::fromStdString(label);
    return list;
}

}  // namespace

CSwitchGeneral::CSwitchGeneral(CObjectSheet& sheet) : CStateGeneralPage(sheet, kModesWithStatePage, true)
{
    BuildControls();
}

CSwitchGeneral::~CSwitchGeneral() = default;

void CSwitchGeneral::BuildControls()
{
    m_tag = new CGeneralTagField(this);
    m_tag->Setup(kValueTagList, true, false, true, true);
    m_tag->SetNewTagClass(kValueTagList);

    QGroupBox* typeBox = MakeRadioGroup(this, TextId(45022),
                                        {TextId(45023), TextId(45024), TextId(45025), TextId(45026)}, &m_type);
    m_number = new QSpinBox(this);
    m_number->setAccelerated(true);
    m_numberLabel = new QLabel(ResText(33047), this);
    m_wrapAround = new QCheckBox(ResText(45027), this);
    m_maskEntry = new QCheckBox(ResText(45028), this);
    m_stateCombo = new QComboBox(this);
    m_states->SetSelectorWidgets({m_stateCombo}, m_previewLabel);

    auto* grid = new QGridLayout(this);
    PlaceTagField(grid, *m_tag, 0);
    grid->addWidget(new QLabel(ResText(45004), this), 2, 0);
    grid->addWidget(m_displayMode, 2, 1);
    grid->addWidget(m_frameBox, 3, 0);
    grid->addWidget(typeBox, 3, 1);
    grid->addWidget(m_delayed, 4, 0);
    grid->addWidget(m_double, 4, 1);
    grid->addWidget(m_numberLabel, 5, 0);
    grid->addWidget(m_number, 5, 1);
    grid->addWidget(m_wrapAround, 6, 0);
    grid->addWidget(m_maskEntry, 6, 1);
    grid->addWidget(BuildMaskRows(), 7, 0, 1, 3);
    grid->addWidget(new QLabel(ResText(44335), this), 8, 0);
    grid->addWidget(m_stateCombo, 8, 1);
    grid->addWidget(m_colorLabel, 9, 0);
    grid->addWidget(m_states->ColorButton(), 9, 1);
    grid->addWidget(m_previewLabel, 10, 0);
    grid->addWidget(m_states->Preview(), 10, 1, 1, 2);

    connect(m_tag, &CGeneralTagField::tagChanged, this, &CSwitchGeneral::OnTagChanged);
    connect(m_stateCombo, &QComboBox::activated, this, &CSwitchGeneral::OnStateChosen);
    connect(m_type, &QButtonGroup::idClicked, this, &CSwitchGeneral::OnSwitchType);
    // Unlike activated, idClicked and clicked, valueChanged also fires when code sets the value.
    // Without the guard, ReadControls would run in the middle of WriteControls or
    // UpdateNumberRange and overwrite members with widgets not yet written.
    connect(m_number, &QSpinBox::valueChanged, this, [this] {
        if (!m_bWriting)
            OnNumberChanged();
    });
    connect(m_maskEntry, &QCheckBox::clicked, this, &CSwitchGeneral::OnMaskEntry);
}

QWidget* CSwitchGeneral::BuildMaskRows()
{
    auto* rows = new QWidget(this);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    m_upperLabel = new QLabel(ResText(45029), rows);
    m_lowerLabel = new QLabel(ResText(45030), rows);
    grid->addWidget(m_upperLabel, 0, 1, 1, 2);
    grid->addWidget(m_lowerLabel, 0, 3, 1, 2);
    grid->addWidget(new QLabel(ResText(45031), rows), 1, 0);
    grid->addWidget(new QLabel(ResText(45032), rows), 2, 0);
    for (size_t i = 0; i < m_maskEdits.size(); ++i) {
        auto* edit = new CFilterEdit(rows);
        edit->SetInputClass(InputClass::Binary);
        edit->setMaxLength(kMaskDigits);
        m_maskEdits[i] = edit;
        // Bits 24-31 stand left, bits 0-7 right.
        const int byte = static_cast<int>(i % kOffEdits);
        const int row = i < kOffEdits ? 1 : 2;
        // Byte 0 lands in column 4 and byte 3 in column 1. Edit 5, for instance, is OFF byte 1 and
        // goes to row 2, column 3.
        grid->addWidget(edit, row, 4 - byte);
    }
    return rows;
}

// Keeps a pointer to the record, which therefore has to live until OnOK has written to it.
void CSwitchGeneral::Load(CVfSwitch& record)
{
    m_pRecord = &record;
    m_strTag = record.m_tag;
    m_nSwitchType = record.m_switchType;
    m_nNumber = record.m_number;
    m_nWrapAround = record.m_wrapAround;
    m_maskOn = static_cast<uint32_t>(record.m_maskOn);
    m_maskOff = static_cast<uint32_t>(record.m_maskOff);
    LoadShared(FrameChoiceShowingSunkenFirst(record.m_frameStyle), record.m_displayMode,
               record.m_delayedTouch, record.m_doubleTouch, record.m_states);
    m_nStoredStates = record.m_states.size();
    // The padding goes to the working states, after the record's own count was taken. The snapshot
    // has to follow it, because OnOK compares against the padded states to find those left
    // untouched.
    SwitchSheetRules::PadStates(m_states->States());
    m_padded = WorkingStates::CopyOf(m_states->States(), 0);
}

// The order matters: TakeTag finds the data type, from which UpdateNumberRange derives the limits
// for the number, and the mask entry flag and the mask texts are built from that clamped number.
void CSwitchGeneral::Initialise()
{
    m_tag->Load(m_strTag);
    TakeTag();
    UpdateNumberRange();
    // Decided on the clamped number, so that the single bit never shifts beyond 31.
    m_nMaskEntry = SwitchSheetRules::OpensWithMaskEntry(m_nSwitchType, m_nNumber, m_maskOn, m_maskOff) ? 1 : 0;
    UpdateEnabling();
    FillStateSelector();
    WriteControls();
    m_states->ApplyDisplayMode(m_nDisplayMode);
    m_states->SelectState(0);
    // The baseline for OnOK is taken last, after clamping and after the mask texts were rebuilt,
    // so opening the page does not count as a change.
    m_nShownType = m_nSwitchType;
    m_nShownNumber = m_nNumber;
    m_shownMasks = MaskEditTexts();
}

// Settles on a tag and its data type. With nothing selected the first entry is taken; a name the
// project cannot locate is reported and cleared, and the data type falls back to 0, as it does for
// an empty name.
void CSwitchGeneral::TakeTag()
{
    if (m_tag->Combo()->currentIndex() < 0 && m_tag->Combo()->count() > 0)
        m_tag->Combo()->setCurrentIndex(0);
    m_strTag = m_tag->SelectedName();
    int index = -1;
    int dataType = 0;
    if (m_strTag.empty() || !GetOpenProject().LocateTag(m_strTag, index, &dataType, true)) {
        if (!m_strTag.empty())
            MessageBoxById(109, m_strTag, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        m_strTag.clear();
        dataType = 0;
    }
    m_nDataType = dataType;
}

void CSwitchGeneral::UpdateNumberRange()
{
    const SwitchSheetRules::NumberRange range =
        SwitchSheetRules::RangeOf(m_nSwitchType, SwitchSheetRules::BitCount(m_nDataType));
    m_nNumber = SwitchSheetRules::ClampNumber(m_nNumber, range);
    // Setting the range can already change the spin box value and emit valueChanged, so the guard
    // covers both calls. The number was clamped beforehand and is not read back from the widget
    // here.
    m_bWriting = true;
    m_number->setRange(range.minimum, range.maximum);
    m_number->setValue(m_nNumber);
    m_bWriting = false;
}

// Rebuilds the enabled states and the mask texts from type, number, data type and masks. The new
// texts go only to the edits and reach m_maskOn and m_maskOff through the next ReadMasksBack. On
// the first run that reading is skipped, because edits not yet filled would replace the masks
// taken from the record.
void CSwitchGeneral::UpdateEnabling()
{
    // The masks typed so far survive a change of type or number.
    if (!m_states->IsFirstRun())
        ReadMasksBack();
    const int bits = SwitchSheetRules::BitCount(m_nDataType);
    const SwitchSheetRules::Enabling enabling =
        SwitchSheetRules::EnablingOf(m_nSwitchType, m_nMaskEntry != 0, bits);
    m_wrapAround->setEnabled(enabling.wrapAround);
    m_maskEntry->setEnabled(enabling.maskEntry);
    // text numbers: 33046, 33047
    m_numberLabel->setText(ResText(enabling.numberLabel));
    m_lowerLabel->setEnabled(enabling.lowerLabel);
    m_upperLabel->setEnabled(enabling.upperLabel);
    const SwitchSheetRules::MaskTexts texts = SwitchSheetRules::BuildMaskTexts(
        m_nSwitchType, m_nMaskEntry != 0, bits, m_nNumber, m_maskOn, m_maskOff);
    for (size_t i = 0; i < m_maskEdits.size(); ++i) {
        // Edit 6, for example, is OFF byte 2.
        const bool off = i >= kOffEdits;
        const size_t byte = i % kOffEdits;
        m_maskEdits[i]->setEnabled(off ? enabling.off[byte] : enabling.on[byte]);
        m_maskEdits[i]->setText(QString::fromStdString(texts[i]));
    }
}

SwitchSheetRules::MaskTexts CSwitchGeneral::MaskEditTexts() const
{
    SwitchSheetRules::MaskTexts texts;
    for (size_t i = 0; i < m_maskEdits.size(); ++i)
        texts[i] = m_maskEdits[i]->text().toStdString();
    return texts;
}

// The flag selects the half of the texts to combine: false for the ON bytes, true for the OFF
// bytes.
void CSwitchGeneral::ReadMasksBack()
{
    const SwitchSheetRules::MaskTexts texts = MaskEditTexts();
    m_maskOn = SwitchSheetRules::MaskOfTexts(texts, false);
    m_maskOff = SwitchSheetRules::MaskOfTexts(texts, true);
}

// Refills the selector after the type or number changed and keeps the selected state where the new
// list allows it. The working states are relabelled before SelectState runs, so a newly selected
// state already has its new label.
void CSwitchGeneral::FillStateSelector()
{
    const QStringList labels = ToQt(SwitchSheetRules::StateLabels(m_nSwitchType, m_nNumber));
    {
        // Clearing and refilling a combo box changes its current index several times; the blocker
        // keeps these passing values from anyone listening.
        const QSignalBlocker blocker(m_stateCombo);
        m_stateCombo->clear();
        m_stateCombo->addItems(labels);
    }
    const int current =
        SwitchSheetRules::CurrentStateAfterRefill(m_nSwitchType, static_cast<int>(labels.size()), m_states->CurrentIndex());
    RelabelStates(m_sheet, *m_states, labels, true, nullptr, 0, nullptr);
    if (current != m_states->CurrentIndex())
        m_states->SelectState(current);
    // Refilling put the combo box on its first entry, so it is set back to the state really
    // selected. This does not emit activated and so does not call OnStateChosen.
    m_stateCombo->setCurrentIndex(m_states->CurrentIndex());
}

// Handlers call this before they recompute anything; otherwise the recomputation would start from
// values older than the widgets.
void CSwitchGeneral::ReadControls()
{
    CStateGeneralPage::ReadControls();
    m_nSwitchType = RadioIndex(m_type);
    m_nNumber = m_number->value();
    m_nWrapAround = m_wrapAround->isChecked() ? 1 : 0;
    m_nMaskEntry = m_maskEntry->isChecked() ? 1 : 0;
}

void CSwitchGeneral::WriteControls()
{
    m_bWriting = true;
    CStateGeneralPage::WriteControls();
    SetRadioIndex(m_type, m_nSwitchType);
    m_number->setValue(m_nNumber);
    m_wrapAround->setChecked(m_nWrapAround != 0);
    m_maskEntry->setChecked(m_nMaskEntry != 0);
    {
        const QSignalBlocker blocker(m_stateCombo);
        m_stateCombo->setCurrentIndex(m_states->CurrentIndex());
    }
    m_bWriting = false;
}

// Type, number, frame and wrap-around come from the members, so ReadControls must have run since
// the last edit; the masks are read from the edits here. Without a loaded record nothing is
// stored.
void CSwitchGeneral::OnOK()
{
    if (!m_pRecord)
        return;
    m_tag->StoreTag(m_pRecord->m_tag, m_sheet.GetMaskNumber());
    m_pRecord->m_frameStyle = m_nFrame;
    m_pRecord->m_wrapAround = m_nWrapAround;
    // The number as clamped for showing and the masks as rebuilt for the edits are stored
    // only when the user changed the type, the number or a mask.
    const bool touched =
        m_nSwitchType != m_nShownType || m_nNumber != m_nShownNumber || MaskEditTexts() != m_shownMasks;
    // A stored number outside the range is shown clamped, and the baseline holds that clamped
    // number too. If the user leaves type, number and masks alone, the comparison finds no
    // difference and the record keeps its original values.
    if (touched) {
        m_pRecord->m_switchType = m_nSwitchType;
        m_pRecord->m_number = m_nNumber;
        ReadMasksBack();
        m_pRecord->m_maskOn = static_cast<int32_t>(m_maskOn);
        m_pRecord->m_maskOff = static_cast<int32_t>(m_maskOff);
    }
    // The states have to be in the record before padding is dropped from it. The limit uses the
    // record's number as it stands after the block above: with 2 stored states and number 5, the
    // first five stay. The inner maximum turns a negative number into 0 before the cast, which
    // would otherwise yield a huge count.
    StoreShared(m_pRecord->m_displayMode, &m_pRecord->m_delayedTouch, &m_pRecord->m_doubleTouch,
                m_pRecord->m_states);
    // States up to the number stay, as the compile reads them.
    WorkingStates::DropUntouchedPadding(m_pRecord->m_states, m_padded,
                                        std::max(m_nStoredStates, static_cast<size_t>(std::max(0, m_pRecord->m_number))));
}

// TakeTag has to precede UpdateNumberRange, since the new tag may have a different bit count and
// so allow different numbers.
void CSwitchGeneral::OnTagChanged()
{
    ReadControls();
    TakeTag();
    UpdateNumberRange();
    UpdateEnabling();
    FillStateSelector();
    m_states->Refresh(false);
}

// The controls are read while the old state is still selected, before SelectState switches to the
// new one.
void CSwitchGeneral::OnStateChosen(int index)
{
    ReadControls();
    m_states->SelectState(index);
}

void CSwitchGeneral::OnSwitchType()
{
    ReadControls();
    if (!SwitchSheetRules::IsBitType(m_nSwitchType))
        m_nMaskEntry = 0;
    UpdateNumberRange();
    UpdateEnabling();
    FillStateSelector();
    m_states->Refresh(false);
}

// The range is not recomputed, as it depends only on type and data type and the spin box already
// keeps the number within it. The labels are refilled because they follow the number.
void CSwitchGeneral::OnNumberChanged()
{
    ReadControls();
    // Without mask entry the ON mask is the number's bit.
    UpdateEnabling();
    FillStateSelector();
    m_states->Refresh(false);
}

// Mask entry has no part in the number range either, so only the enabling, the mask texts and the
// labels are renewed.
void CSwitchGeneral::OnMaskEntry()
{
    ReadControls();
    UpdateEnabling();
    FillStateSelector();
    m_states->Refresh(false);
}
