/*
 * Shows and edits the project-wide password settings, reading and writing them through the project
 * in m_context. OnSetActive loads the controls, with OnInitDialog on the first showing, and
 * UpdateEnabled then disables whatever needs at least one level. Clicks and list choices are
 * stored at once by their handlers, which report them through Changed. The two numbers wait in
 * their fields until OnKillActive or OnApply runs ApplyCounts, which returns false for a refused
 * number.
 */
#include "designer/settings/ui/PswGeneralPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PasswordReport.h"
#include "designer/settings/PasswordRules.h"
#include "designer/settings/ui/PswNumberField.h"
#include "designer/settings/ui/PswPageTools.h"

namespace Rules = PasswordRules;

namespace {

// Data blocks of other types are left out of the block list.
constexpr int kPasswordBlockType = 13;

QRadioButton* AddRadio(QGroupBox* group, QButtonGroup* buttons, unsigned textId, int id)
{
    // text numbers: passed in
    auto* radio = new QRadioButton(ResText(textId), group);
    buttons->addButton(radio, id);
    group->layout()->addWidget(radio);
    return radio;
}

// Button id and array index agree, first being 0 and second 1. The layout must be set before
// AddRadio, which adds each button through group->layout().
QGroupBox* RadioGroup(QWidget* page, unsigned titleId, unsigned first, unsigned second, QRadioButton* (&radios)[2])
{
    // text numbers: passed in
    auto* group = new QGroupBox(ResText(titleId), page);
    new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    radios[0] = AddRadio(group, buttons, first, 0);
    radios[1] = AddRadio(group, buttons, second, 1);
    return group;
}

}  // namespace

CPswGeneralPage::CPswGeneralPage(PasswordPageContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("passwordSystemPage"));
    m_levelCount = new CPswNumberField(this, 0, Rules::kMaxLevels);
    m_userLimit = new CPswNumberField(this, 0, Rules::kMaxUserLimit);
    auto* levelLabel = new QLabel(ResText(46506), this);
    m_limitLabel = new QLabel(ResText(46507), this);
    m_maskCheck = new QCheckBox(ResText(46508), this);
    m_maskCombo = new QComboBox(this);
    m_blockCheck = new QCheckBox(ResText(46509), this);
    m_blockCombo = new QComboBox(this);
    m_tagCheck = new QCheckBox(ResText(46510), this);
    m_tagCombo = new QComboBox(this);
    m_groups[0] = RadioGroup(this, 46511, 46512, 46513, m_signal);
    m_groups[1] = RadioGroup(this, 46514, 46515, 46516, m_passwordRule);
    m_groups[2] = RadioGroup(this, 46517, 46515, 46516, m_nameRule);

    auto* grid = new QGridLayout(this);
    grid->addWidget(levelLabel, 0, 0);
    grid->addLayout(NumberRow(*m_levelCount), 0, 1);
    grid->addWidget(m_limitLabel, 1, 0);
    grid->addLayout(NumberRow(*m_userLimit), 1, 1);
    grid->addWidget(m_maskCheck, 2, 0);
    grid->addWidget(m_maskCombo, 2, 1);
    grid->addWidget(m_blockCheck, 3, 0);
    grid->addWidget(m_blockCombo, 3, 1);
    grid->addWidget(m_tagCheck, 4, 0);
    grid->addWidget(m_tagCombo, 4, 1);
    auto* groups = new QHBoxLayout;
    for (QWidget* group : m_groups)
        groups->addWidget(group);
    grid->addLayout(groups, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);

    // Qt emits clicked and activated for user actions only, so loading the boxes and lists from
    // code does not reach the handlers that write to the project. The level count's handler only
    // updates what is enabled; the user limit needs no connection, as ApplyCounts reads it.
    connect(m_levelCount, &CPswNumberField::valueChanged, this, &CPswGeneralPage::OnLevelCountTyped);
    connect(m_maskCheck, &QCheckBox::clicked, this, &CPswGeneralPage::OnMaskCheck);
    connect(m_maskCombo, &QComboBox::activated, this, &CPswGeneralPage::OnMaskChosen);
    connect(m_blockCheck, &QCheckBox::clicked, this, &CPswGeneralPage::OnBlockCheck);
    connect(m_blockCombo, &QComboBox::activated, this, &CPswGeneralPage::OnBlockChosen);
    connect(m_tagCheck, &QCheckBox::clicked, this, &CPswGeneralPage::OnTagCheck);
    connect(m_tagCombo, &QComboBox::activated, this, &CPswGeneralPage::OnTagChosen);
    for (int choice = 0; choice < 2; ++choice) {
        connect(m_signal[choice], &QRadioButton::clicked, this, [this, choice] { OnSignal(choice); });
        connect(m_passwordRule[choice], &QRadioButton::clicked, this, [this, choice] { OnPasswordRule(choice == 1); });
        connect(m_nameRule[choice], &QRadioButton::clicked, this, [this, choice] { OnNameRule(choice == 1); });
    }
}

// Showing the page writes nothing into the project: a stored name that the lists lack
// stays stored (and its box checked) until the user chooses another.
void CPswGeneralPage::OnInitDialog()
{
    const CProjectData& project = *m_context.project;
    const CPwdDef& settings = project.m_projInfo.m_passwordSettings;
    m_levelCount->SetValue(static_cast<int>(project.m_projInfo.m_levels.size()));
    m_userLimit->SetValue(settings.m_userLimit);

    QtComboChoiceBox tags(*m_tagCombo);
    FillTagCombo(project, &tags, 0, true, false, false, true, nullptr);
    SelectEntryByName(*m_tagCombo, settings.m_tagName, true);

    for (const auto& mask : project.m_masks)
        m_maskCombo->addItem(FromArchiveText(mask->m_fileName));
    // The project holds a mask key, so the name is looked up for the list. Qt selects the first
    // item added to an empty combo box; -1 undoes that when no logout mask is set.
    if (settings.m_maskNumber != CPwdDef::kNoMask)
        SelectEntryByName(*m_maskCombo, PasswordReport::LogoutMaskName(project), false);
    else
        m_maskCombo->setCurrentIndex(-1);

    for (const auto& block : project.m_blocks)
        if (block->m_type == kPasswordBlockType)
            m_blockCombo->addItem(FromArchiveText(block->m_name));
    // With no block stored, the first one is shown but not written; OnBlockCheck takes it if the
    // box is checked. A stored name the list lacks gives -1 from findText, which leaves the list
    // blank.
    if (settings.m_blockName.empty())
        m_blockCombo->setCurrentIndex(m_blockCombo->count() > 0 ? 0 : -1);
    else
        m_blockCombo->setCurrentIndex(m_blockCombo->findText(FromArchiveText(settings.m_blockName)));

    m_maskCheck->setChecked(settings.m_maskNumber != CPwdDef::kNoMask);
    m_blockCheck->setChecked(!settings.m_blockName.empty());
    m_tagCheck->setChecked(!settings.m_tagName.empty());
    // Any mode other than 0 shows as the second choice.
    m_signal[settings.m_mode == 0 ? 0 : 1]->setChecked(true);
    ShowRules();
}

// Sets the radio buttons from the project, not from the last click, so a rule change that was not
// taken jumps back to the rule in force.
void CPswGeneralPage::ShowRules()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    m_passwordRule[Rules::PasswordsAreDigits(info) ? 1 : 0]->setChecked(true);
    m_nameRule[Rules::NamesAreDigits(info) ? 1 : 0]->setChecked(true);
}

// The lists and boxes are filled once, but both numbers are read again at each activation.
// UpdateEnabled comes last because it reads the level count field.
void CPswGeneralPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    const CProjInfo& info = m_context.project->m_projInfo;
    m_levelCount->SetValue(static_cast<int>(info.m_levels.size()));
    m_userLimit->SetValue(info.m_passwordSettings.m_userLimit);
    UpdateEnabled();
}

// Goes by the number in the field, not by the levels stored. With 0 typed everything but the level
// count is disabled; with 2 typed the boxes are enabled, and each list only if its box is checked.
void CPswGeneralPage::UpdateEnabled()
{
    const bool levels = m_levelCount->Value() > 0;
    m_userLimit->SetEnabled(levels);
    m_limitLabel->setEnabled(levels);
    m_maskCheck->setEnabled(levels);
    m_blockCheck->setEnabled(levels);
    m_tagCheck->setEnabled(levels);
    m_maskCombo->setEnabled(levels && m_maskCheck->isChecked());
    m_blockCombo->setEnabled(levels && m_blockCheck->isChecked());
    m_tagCombo->setEnabled(levels && m_tagCheck->isChecked());
    for (QWidget* group : m_groups)
        group->setEnabled(levels);
}

void CPswGeneralPage::Changed()
{
    if (m_context.markModified)
        m_context.markModified();
}

// The level count first, then the user limit; either refusal keeps the page.
bool CPswGeneralPage::ApplyCounts()
{
    CProjInfo& info = m_context.project->m_projInfo;
    const int levelsBefore = static_cast<int>(info.m_levels.size());
    // Taken before the level count is applied, because that step can raise the limit too. If it
    // goes from 2 to 5 there and the level count is accepted, the comparison of 5 with 2 below
    // still reports the change.
    const int limitBefore = info.m_passwordSettings.m_userLimit;
    const Rules::LevelCountResult levels = Rules::ApplyLevelCount(info, m_levelCount->Value());
    if (static_cast<int>(info.m_levels.size()) != levelsBefore)
        Changed();
    // The raised limit must reach the field before the field is read below, or the old number
    // would be applied over it.
    if (levels.limitRaised)
        m_userLimit->SetValue(info.m_passwordSettings.m_userLimit);
    if (!levels.applied) {
        m_levelCount->SetValue(levels.count, true);
        UpdateEnabled();
        return false;
    }
    const Rules::UserLimitResult limit = Rules::ApplyUserLimit(info, m_userLimit->Value());
    if (info.m_passwordSettings.m_userLimit != limitBefore)
        Changed();
    if (!limit.applied) {
        m_userLimit->SetValue(limit.limit, true);
        return false;
    }
    return true;
}

// A page never shown has not loaded its fields from the project, so it must not apply them; it
// lets the sheet go on.
bool CPswGeneralPage::OnKillActive()
{
    return !m_bInitialised || ApplyCounts();
}

bool CPswGeneralPage::OnApply()
{
    return OnKillActive();
}

// Only the enabled state follows the typing. The levels themselves are not touched until the page
// is left or applied, so passing through 0 while typing removes none.
void CPswGeneralPage::OnLevelCountTyped(int value)
{
    (void)value;
    UpdateEnabled();
}

// Unchecking clears the stored key but not the list's selection. With the third mask selected,
// unchecking stores kNoMask and checking again stores the third mask's key.
void CPswGeneralPage::OnMaskCheck()
{
    CProjectData& project = *m_context.project;
    int& key = project.m_projInfo.m_passwordSettings.m_maskNumber;
    if (!m_maskCheck->isChecked()) {
        key = CPwdDef::kNoMask;
    } else if (m_maskCombo->count() > 0) {
        if (m_maskCombo->currentIndex() < 0)
            m_maskCombo->setCurrentIndex(0);
        OnMaskChosen();
    }
    UpdateEnabled();
    Changed();
}

// The logout mask is kept by its key, as mask changes are.
void CPswGeneralPage::OnMaskChosen()
{
    CProjectData& project = *m_context.project;
    int id = CPwdDef::kNoMask;
    int key = CPwdDef::kNoMask;
    // A name that finds no mask leaves the stored key as it was.
    if (project.FindMaskNumberByName(ToArchiveText(m_maskCombo->currentText()), &id, &key, true))
        project.m_projInfo.m_passwordSettings.m_maskNumber = key;
    Changed();
}

// An empty name is how the project records that no block is used, so there is no separate flag to
// keep in step; the tag below works the same way.
void CPswGeneralPage::OnBlockCheck()
{
    std::string& name = m_context.project->m_projInfo.m_passwordSettings.m_blockName;
    if (!m_blockCheck->isChecked()) {
        name.clear();
    } else if (m_blockCombo->count() > 0) {
        if (m_blockCombo->currentIndex() < 0)
            m_blockCombo->setCurrentIndex(0);
        name = ToArchiveText(m_blockCombo->currentText());
    }
    UpdateEnabled();
    Changed();
}

void CPswGeneralPage::OnBlockChosen()
{
    std::string& name = m_context.project->m_projInfo.m_passwordSettings.m_blockName;
    name = m_blockCombo->currentIndex() < 0 ? std::string() : ToArchiveText(m_blockCombo->currentText());
    Changed();
}

void CPswGeneralPage::OnTagCheck()
{
    std::string& name = m_context.project->m_projInfo.m_passwordSettings.m_tagName;
    if (!m_tagCheck->isChecked()) {
        name.clear();
    } else if (m_tagCombo->count() > 0) {
        if (m_tagCombo->currentIndex() < 0)
            m_tagCombo->setCurrentIndex(0);
        name = SelectedEntryName(*m_tagCombo);
    }
    UpdateEnabled();
    Changed();
}

void CPswGeneralPage::OnTagChosen()
{
    m_context.project->m_projInfo.m_passwordSettings.m_tagName = SelectedEntryName(*m_tagCombo);
    Changed();
}

void CPswGeneralPage::OnSignal(int choice)
{
    int& mode = m_context.project->m_projInfo.m_passwordSettings.m_mode;
    // Qt emits clicked even for a radio button already chosen; such a click must not mark the
    // project modified.
    if (mode == choice)
        return;
    mode = choice;
    Changed();
}

// The setter is called only for a real change, and its result decides whether the project counts
// as modified. ShowRules runs in every case, so after a refusal the buttons show the stored rule
// again.
void CPswGeneralPage::OnPasswordRule(bool digits)
{
    CProjInfo& info = m_context.project->m_projInfo;
    if (digits != Rules::PasswordsAreDigits(info) && Rules::SetPasswordDigits(info, digits))
        Changed();
    ShowRules();
}

void CPswGeneralPage::OnNameRule(bool digits)
{
    CProjInfo& info = m_context.project->m_projInfo;
    if (digits != Rules::NamesAreDigits(info) && Rules::SetNameDigits(info, digits))
        Changed();
    ShowRules();
}

void CPswGeneralPage::PageSetup()
{
    if (m_context.printer)
        PasswordReport::PageSetup(*m_context.printer);
}

// Passes on the project, not the fields, and does not apply the two numbers itself. Without a
// printer in the context nothing happens.
void CPswGeneralPage::Print()
{
    if (m_context.printer)
        PasswordReport::Print(*m_context.printer, *m_context.project);
}
