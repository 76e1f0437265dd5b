/*
 * Edits two conditions of a dynamic object, each a bit tag with the value 0 or 1 that triggers it,
 * and the look of the disabled object. Setup stores pointers and clears m_bInitialised; the first
 * OnSetActive then loads the record into members and controls, and later activations read the
 * controls back. The check box handlers read the controls into the members, adjust them, write
 * them back and let ApplyRules settle what is allowed and enabled. The page writes to the record
 * in OnOK, and then only if it was activated before.
 */
#include "designer/objects/ui/DisableObject.h"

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
#include <QStyle>
#include <QVBoxLayout>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/base/TextResources.h"
#include "designer/model/VfDisableObj.h"

namespace {

// Conditions name bit tags of the classes 0 and 1; a new tag from the browse button is
// a bit tag of class 0.
constexpr int kBitList = 2;
constexpr int kNewTagClass = 0;

using DisableObjectRules::kModeCount;

}  // namespace

CDisableObject::CDisableObject(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(ResText(44870));
    BuildControls();
}

CDisableObject::~CDisableObject() = default;

void CDisableObject::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildCondition(m_disable, TextId(44871), TextId(44874), TextId(44875)));
    layout->addWidget(BuildLook());
    layout->addWidget(BuildCondition(m_hide, TextId(44872), TextId(44876), TextId(44877)));
    layout->addStretch(1);
    // clicked, activated and idClicked report user actions and stay silent on setChecked and
    // setCurrentIndex, so WriteControls can set the controls without re-entering these handlers.
    connect(m_disable.box, &QCheckBox::clicked, this, &CDisableObject::OnDisableBox);
    connect(m_hide.box, &QCheckBox::clicked, this, &CDisableObject::OnHideBox);
    connect(m_disable.browse, &QPushButton::clicked, this, [this] { OnBrowse(false); });
    connect(m_hide.browse, &QPushButton::clicked, this, [this] { OnBrowse(true); });
    connect(m_disable.combo, &QComboBox::activated, this, [this] { TakeSelection(m_disable); });
    connect(m_hide.combo, &QComboBox::activated, this, [this] { TakeSelection(m_hide); });
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &CDisableObject::OnModeChosen);
    connect(m_colorButton, &CPaletteColorButton::clicked, this, &CDisableObject::OnColor);
}

// Builds the same group for either condition and leaves its widgets in the given Condition. The Qt
// parents own them, so the struct holds plain pointers.
QWidget* CDisableObject::BuildCondition(Condition& condition, int boxText, int value0Text, int value1Text)
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    // text numbers: passed in
    condition.box = new QCheckBox(ResText(static_cast<unsigned>(boxText)), box);
    condition.combo = new QComboBox(box);
    condition.browse = new QPushButton(box);
    condition.browse->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    condition.addresses = new QListWidget(box);
    condition.addresses->setSelectionMode(QAbstractItemView::NoSelection);
    condition.addresses->setMaximumHeight(48);
    condition.tagLabel = new QLabel(ResText(794), box);
    condition.addressLabel = new QLabel(ResText(44873), box);
    condition.valueGroup = new QButtonGroup(box);
    // The index is both the button id and the tag value: ReadControls takes a checked values[1] as
    // 1 and anything else as 0.
    for (int index = 0; index < 2; ++index) {
        // text numbers: passed in
        condition.values[index] = new QRadioButton(ResText(static_cast<unsigned>(index ? value1Text : value0Text)), box);
        condition.valueGroup->addButton(condition.values[index], index);
    }
    grid->addWidget(condition.box, 0, 0, 1, 3);
    grid->addWidget(condition.tagLabel, 1, 0);
    grid->addWidget(condition.combo, 1, 1);
    grid->addWidget(condition.browse, 1, 2);
    grid->addWidget(condition.addressLabel, 2, 0);
    grid->addWidget(condition.addresses, 2, 1, 1, 2);
    grid->addWidget(condition.values[0], 3, 1);
    grid->addWidget(condition.values[1], 4, 1);
    return box;
}

QWidget* CDisableObject::BuildLook()
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    m_lookLabel = new QLabel(ResText(44878), box);
    grid->addWidget(m_lookLabel, 0, 0, 1, 2);
    m_modeGroup = new QButtonGroup(box);
    // Indexed by mode; modes 3 to 5 share one text with the numbers 1 to 3 put in.
    const QString texts[kModeCount] = {ResText(44879), ResText(44880), ResText(44881),
                                       QString::fromStdString(FormatResString(44882, {1})),
                                       QString::fromStdString(FormatResString(44882, {2})),
                                       QString::fromStdString(FormatResString(44882, {3}))};
    for (int mode = 0; mode < kModeCount; ++mode) {
        m_modeButtons[mode] = new QRadioButton(texts[mode], box);
        m_modeGroup->addButton(m_modeButtons[mode], mode);
        // Two columns of three below the label: mode 4 goes to row 1 + 4 % 3 = 2, column 4 / 3 =
        // 1.
        grid->addWidget(m_modeButtons[mode], 1 + mode % 3, mode / 3);
    }
    m_colorLabel = new QLabel(ResText(44883), box);
    m_colorButton = new CPaletteColorButton(box);
    grid->addWidget(m_colorLabel, 4, 0);
    grid->addWidget(m_colorButton, 4, 1);
    return box;
}

// Nothing is read through the pointers yet, so they must stay valid while the sheet runs.
// ApplyRules passes the frame style, display mode and allow pointers to the rules on each call,
// which is how later changes on the general page take effect. Clearing m_bInitialised makes the
// next OnSetActive load the new record.
void CDisableObject::Setup(int kind, CVfDisableObj* disable, uint16_t* maskNumber, int* frameStyle, int* displayMode,
                           int* allowDisable)
{
    m_nKind = kind;
    m_pDisable = disable;
    m_pMaskNumber = maskNumber;
    m_pFrameStyle = frameStyle;
    m_pDisplayMode = displayMode;
    m_pAllow = allowDisable;
    m_bInitialised = false;
}

// The no-tag name has to stay entry 0, because SelectTag, ClearCondition and OnBrowse select index
// 0 to mean no tag. The caller must select an entry and run TakeSelection afterwards, as the old
// selection is lost.
void CDisableObject::FillCombo(Condition& condition)
{
    const QSignalBlocker blocker(condition.combo);
    condition.combo->clear();
    QtComboChoiceBox box(*condition.combo);
    box.AddEntry(kNoTagName);
    FillTagCombo(&box, kBitList, true, false, true, false, nullptr);
}

// A name the combo does not hold was deleted from the project: it says so and the
// condition shows "#NONE".
void CDisableObject::SelectTag(Condition& condition, const std::string& name)
{
    const QSignalBlocker blocker(condition.combo);
    QtComboChoiceBox box(*condition.combo);
    // The no-tag name maps straight to entry 0. An empty name that is not found also ends there,
    // but without the message.
    const int index = name == kNoTagName ? 0 : box.FindExact(name);
    if (index < 0 && !name.empty())
        MessageBoxById(33018, name, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    box.Select(index < 0 ? 0 : index);
}

// Brings the condition's name and address list in line with the combo. Name is set nowhere else,
// so this has to follow every selection made with blocked signals. A filled combo without a
// selection falls back to entry 0; an empty combo yields the no-tag name.
void CDisableObject::TakeSelection(Condition& condition)
{
    if (condition.combo->currentIndex() < 0 && condition.combo->count() > 0) {
        const QSignalBlocker blocker(condition.combo);
        condition.combo->setCurrentIndex(0);
    }
    QtComboChoiceBox box(*condition.combo);
    const int index = condition.combo->currentIndex();
    condition.name = index < 0 ? std::string(kNoTagName) : box.GetEntryText(index);
    FillValueTextList(*condition.addresses, condition.name, false, false);
}

void CDisableObject::Initialise()
{
    m_bInitialised = true;
    FillCombo(m_disable);
    FillCombo(m_hide);
    // Without a record both conditions start switched off. A condition that is off shows no tag
    // even when the record still holds one.
    const int flags = m_pDisable ? m_pDisable->m_flags : 0;
    m_nDisable = (flags & CVfDisableObj::kDisableBit) ? 1 : 0;
    m_nHide = (flags & CVfDisableObj::kHideBit) ? 1 : 0;
    // The switch can be 1 only when a record exists, so the pointer is not null where it is used.
    SelectTag(m_disable, m_nDisable ? m_pDisable->m_disableTag : std::string(kNoTagName));
    SelectTag(m_hide, m_nHide ? m_pDisable->m_hideTag : std::string(kNoTagName));
    if (m_pDisable) {
        m_nMode = m_pDisable->m_mode;
        m_nColor = m_pDisable->m_color;
        // The expected tag values use the same bit positions in m_values as the switches do in
        // m_flags.
        m_nDisableValue = (m_pDisable->m_values & CVfDisableObj::kDisableBit) ? 1 : 0;
        m_nHideValue = (m_pDisable->m_values & CVfDisableObj::kHideBit) ? 1 : 0;
    }
    TakeSelection(m_disable);
    TakeSelection(m_hide);
    WriteControls();
}

void CDisableObject::ReadControls()
{
    m_nDisable = m_disable.box->isChecked() ? 1 : 0;
    m_nHide = m_hide.box->isChecked() ? 1 : 0;
    m_nDisableValue = m_disable.values[1]->isChecked() ? 1 : 0;
    m_nHideValue = m_hide.values[1]->isChecked() ? 1 : 0;
    // checkedId is -1 while no look is checked; keeping m_nMode then preserves a stored look
    // outside the known range.
    const int mode = m_modeGroup->checkedId();
    if (mode >= 0)
        m_nMode = mode;
}

void CDisableObject::WriteControls()
{
    m_disable.box->setChecked(m_nDisable != 0);
    m_hide.box->setChecked(m_nHide != 0);
    m_disable.values[m_nDisableValue ? 1 : 0]->setChecked(true);
    m_hide.values[m_nHideValue ? 1 : 0]->setChecked(true);
    // A stored look outside the six shows none checked.
    const QSignalBlocker blocker(m_modeGroup);
    if (m_nMode >= 0 && m_nMode < kModeCount)
        m_modeButtons[m_nMode]->setChecked(true);
    else if (QAbstractButton* checked = m_modeGroup->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one step.
        m_modeGroup->setExclusive(false);
        checked->setChecked(false);
        m_modeGroup->setExclusive(true);
    }
    m_colorButton->SetColorIndex(m_nColor);
}

void CDisableObject::EnableCondition(Condition& condition, bool enabled)
{
    condition.combo->setEnabled(enabled);
    condition.values[0]->setEnabled(enabled);
    condition.values[1]->setEnabled(enabled);
    condition.addresses->setEnabled(enabled);
    condition.tagLabel->setEnabled(enabled);
    condition.addressLabel->setEnabled(enabled);
    condition.browse->setVisible(enabled);
}

// Works on the members, not the controls, so callers load or read them first. The rules may alter
// the disable switch and the mode, and both are taken back; m_nHide is input alone. The controls
// are rewritten only when the rules report a change, then every enabled state is set anew.
void CDisableObject::ApplyRules()
{
    DisableObjectRules::Values values{m_nDisable, m_nHide, m_nMode};
    const DisableObjectRules::Enabling enabling =
        DisableObjectRules::Apply({m_nKind, m_pAllow, m_pFrameStyle, m_pDisplayMode}, values);
    m_nDisable = values.disable;
    m_nMode = values.mode;
    if (enabling.changed)
        WriteControls();
    m_disable.box->setEnabled(enabling.disableBox);
    EnableCondition(m_disable, m_nDisable != 0);
    EnableCondition(m_hide, m_nHide != 0);
    m_lookLabel->setEnabled(m_nDisable != 0);
    // Look 0 depends on the disable switch alone; the other looks follow the flags returned by the
    // rules.
    m_modeButtons[0]->setEnabled(m_nDisable != 0);
    for (int mode : {1, 3, 4, 5})
        m_modeButtons[mode]->setEnabled(enabling.colourModes);
    m_modeButtons[DisableObjectRules::kModeSunkenFrame]->setEnabled(enabling.sunkenFrame);
    m_colorLabel->setEnabled(enabling.colour);
    m_colorButton->setEnabled(enabling.colour);
}

// On a return to the page the controls hold the user's newer state, so they are read instead of
// reloading the record. The rules run again because the general page may have changed in between.
void CDisableObject::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
    else
        ReadControls();
    ApplyRules();
}

void CDisableObject::ClearCondition(Condition& condition)
{
    {
        const QSignalBlocker blocker(condition.combo);
        condition.combo->setCurrentIndex(0);
    }
    TakeSelection(condition);
}

// Switching off resets the combo to no tag, so switching on again starts without one. The tag in
// the record is not touched here.
void CDisableObject::OnDisableBox()
{
    ReadControls();
    if (!m_nDisable)
        ClearCondition(m_disable);
    WriteControls();
    ApplyRules();
}

void CDisableObject::OnHideBox()
{
    ReadControls();
    if (!m_nHide)
        ClearCondition(m_hide);
    WriteControls();
    ApplyRules();
}

void CDisableObject::OnModeChosen()
{
    // Must come first, as ApplyRules judges m_nMode and not the buttons.
    ReadControls();
    ApplyRules();
}

void CDisableObject::OnColor()
{
    m_colorButton->PickColor(&m_nColor, nullptr);
}

// The no-tag marker goes to the tag dialog as an empty name. The combo is refilled before the
// returned name is looked up, so that a tag created in the dialog can be found; a name that is not
// listed selects entry 0.
void CDisableObject::OnBrowse(bool hide)
{
    Condition& condition = hide ? m_hide : m_disable;
    std::string name = condition.name == kNoTagName ? std::string() : condition.name;
    name = EditTagProperties(name, kNewTagClass, window());
    FillCombo(condition);
    {
        const QSignalBlocker blocker(condition.combo);
        QtComboChoiceBox box(*condition.combo);
        const int index = box.FindExact(name);
        box.Select(index < 0 ? 0 : index);
    }
    TakeSelection(condition);
}

// The record's tag still holds the former name when UpdateTagUsage is called, so the call gets
// both the old and the new name.
void CDisableObject::StoreTag(Condition& condition, std::string& recordTag)
{
    TakeSelection(condition);
    // Without a mask number no usage list can follow.
    if (!m_pMaskNumber) {
        recordTag = condition.name;
        return;
    }
    UpdateTagUsage(recordTag, condition.name, *m_pMaskNumber, true, true, true, false);
}

void CDisableObject::OnOK()
{
    // A page that was never activated has loaded nothing from the record, so writing its defaults
    // would wipe the stored condition.
    if (!m_pDisable || !m_bInitialised)
        return;
    // The general page may have changed since this page was last shown, so the rules are applied
    // once more before anything is stored.
    ReadControls();
    ApplyRules();
    // The word is rebuilt from the two switches: hiding alone gives kHideBit, both off gives 0.
    m_pDisable->m_flags = (m_nDisable ? CVfDisableObj::kDisableBit : 0) | (m_nHide ? CVfDisableObj::kHideBit : 0);
    m_pDisable->m_mode = m_nMode;
    m_pDisable->m_color = m_colorButton->GetColorIndex();
    m_pDisable->m_values = DisableObjectRules::ValuesWord(m_nDisableValue, m_nHideValue);
    // A condition that is off keeps its tag, and the tag keeps the mask's use.
    if (m_nDisable)
        StoreTag(m_disable, m_pDisable->m_disableTag);
    if (m_nHide)
        StoreTag(m_hide, m_pDisable->m_hideTag);
}
