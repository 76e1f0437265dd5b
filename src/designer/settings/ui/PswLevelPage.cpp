/*
 * Edits the access levels one at a time, writing each change straight into the level that m_nLevel
 * points to. OnSetActive prepares the lists and calls SelectLevel, which loads the controls while
 * m_bShowing keeps the typing handlers from writing back. A level's password is not in the level
 * but in an entry among the project's users, found through FindLevelEntry. Levels whose password
 * was just switched on wait in m_pendingPasswords until OnKillActive accepts them or
 * DropPasswordsNotTyped removes the unfinished ones.
 */
#include "designer/settings/ui/PswLevelPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "designer/app/InputClasses.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PasswordRules.h"
#include "designer/settings/ui/PswNumberField.h"
#include "designer/settings/ui/PswPageTools.h"
#include "platform/MessageSink.h"

namespace Rules = PasswordRules;

namespace {

// Stored in m_value8 when the level has no limit. The field stops at 254, so a typed number can
// never be mistaken for it.
constexpr int kLimitOff = 255;
// The number a limit starts with when it is switched on.
constexpr int kLimitOn = 10;
constexpr int kMaxLimit = 254;
constexpr int kMaxLogoutMinutes = 1000;
constexpr int kBitTagList = 2;

}  // namespace

CPswLevelPage::CPswLevelPage(PasswordPageContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("accessLevelPage"));
    m_levelCombo = new QComboBox(this);
    m_nameCheck = new QCheckBox(ResText(46519), this);
    m_nameEdit = new CFilterEdit(this);
    m_tagLabel = new QLabel(ResText(46520), this);
    m_tagCombo = new QComboBox(this);
    m_limitCheck = new QCheckBox(ResText(46521), this);
    m_limit = new CPswNumberField(this, 0, kMaxLimit);
    m_logoutCheck = new QCheckBox(ResText(46522), this);
    m_logout = new CPswNumberField(this, 0, kMaxLogoutMinutes);
    m_passwordCheck = new QCheckBox(ResText(46523), this);
    m_passwordEdit = new CFilterEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(Rules::kPasswordLength);
    m_permission[0] = new QCheckBox(ResText(46524), this);
    m_permission[1] = new QCheckBox(ResText(46525), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(46518), this), 0, 0);
    grid->addWidget(m_levelCombo, 0, 1);
    grid->addWidget(m_nameCheck, 1, 0);
    grid->addWidget(m_nameEdit, 1, 1);
    grid->addWidget(m_tagLabel, 2, 0);
    grid->addWidget(m_tagCombo, 2, 1);
    grid->addWidget(m_limitCheck, 3, 0);
    grid->addLayout(NumberRow(*m_limit), 3, 1);
    grid->addWidget(m_logoutCheck, 4, 0);
    grid->addLayout(NumberRow(*m_logout), 4, 1);
    grid->addWidget(m_passwordCheck, 5, 0);
    grid->addWidget(m_passwordEdit, 5, 1);
    grid->addWidget(m_permission[0], 6, 0);
    grid->addWidget(m_permission[1], 6, 1);
    grid->setRowStretch(7, 1);

    // Qt emits activated, clicked and textEdited for user actions only, so setting these controls
    // from code does not come back into the handlers.
    connect(m_levelCombo, &QComboBox::activated, this, &CPswLevelPage::SelectLevel);
    connect(m_tagCombo, &QComboBox::activated, this, &CPswLevelPage::OnTagChosen);
    connect(m_nameCheck, &QCheckBox::clicked, this, &CPswLevelPage::OnNameCheck);
    connect(m_nameEdit, &CFilterEdit::textEdited, this, &CPswLevelPage::OnNameTyped);
    connect(m_limitCheck, &QCheckBox::clicked, this, &CPswLevelPage::OnLimitCheck);
    connect(m_limit, &CPswNumberField::valueChanged, this, &CPswLevelPage::OnLimitTyped);
    connect(m_logoutCheck, &QCheckBox::clicked, this, &CPswLevelPage::OnLogoutCheck);
    connect(m_logout, &CPswNumberField::valueChanged, this, &CPswLevelPage::OnLogoutTyped);
    connect(m_passwordCheck, &QCheckBox::clicked, this, &CPswLevelPage::OnPasswordCheck);
    connect(m_passwordEdit, &CFilterEdit::textEdited, this, &CPswLevelPage::OnPasswordTyped);
    for (int which = 0; which < 2; ++which)
        connect(m_permission[which], &QCheckBox::clicked, this, [this, which] { OnPermission(which); });
}

// Looks the level up afresh on each call, since the first page can remove levels. Null means that
// no level is shown, and the handlers then leave the project alone. The project owns the level, so
// the pointer is not to be kept.
COneLevel* CPswLevelPage::Level() const
{
    const auto& levels = m_context.project->m_projInfo.m_levels;
    if (m_nLevel < 0 || m_nLevel >= static_cast<int>(levels.size()))
        return nullptr;
    return levels[static_cast<size_t>(m_nLevel)].get();
}

void CPswLevelPage::Changed()
{
    if (m_context.markModified)
        m_context.markModified();
}

void CPswLevelPage::OnSetActive()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    if (!m_bInitialised) {
        m_bInitialised = true;
        QtComboChoiceBox tags(*m_tagCombo);
        FillTagCombo(*m_context.project, &tags, kBitTagList, true, false, true, true, nullptr);
    }
    // Set at each activation because the first page can change the password rule in between.
    m_passwordEdit->SetInputClass(Rules::PasswordsAreDigits(info) ? InputClass::Digits : InputClass::NameWithMinus);
    // Levels removed on the first page meanwhile need no password any more.
    std::erase_if(m_pendingPasswords, [&info](int level) { return level >= static_cast<int>(info.m_levels.size()); });
    // The number of levels may have changed since the last showing, so the list is refilled and
    // the page starts again at the first level. Without levels, SelectLevel(0) clears and disables
    // the controls.
    FillLevelCombo(*m_levelCombo, static_cast<int>(info.m_levels.size()));
    SelectLevel(0);
}

// Showing a level stores nothing: a tag the list lacks stays the level's tag.
void CPswLevelPage::SelectLevel(int index)
{
    // With 3 levels, -1 becomes 0 and shows the first, while 7 finds no level and ends as -1 with
    // the controls cleared.
    m_nLevel = index < 0 ? 0 : index;
    const COneLevel* level = Level();
    // Set until the controls are loaded, so that a change signal from a field is not taken for
    // typing and stored in the level.
    m_bShowing = true;
    if (!level) {
        m_nLevel = -1;
        m_levelCombo->setCurrentIndex(-1);
        m_nameEdit->clear();
        m_passwordEdit->clear();
        m_tagCombo->setCurrentIndex(-1);
        for (QCheckBox* box : {m_nameCheck, m_limitCheck, m_logoutCheck, m_passwordCheck, m_permission[0],
                               m_permission[1]})
            box->setChecked(false);
    } else {
        const CProjInfo& info = m_context.project->m_projInfo;
        m_levelCombo->setCurrentIndex(m_nLevel);
        m_nameCheck->setChecked(!level->m_name.empty());
        m_nameEdit->setText(FromArchiveText(level->m_name));
        m_limitCheck->setChecked(level->m_value8 != kLimitOff);
        // An unlimited level shows 10 in the disabled field, never the stored 255, which is
        // outside the field's range.
        m_limit->SetValue(level->m_value8 == kLimitOff ? kLimitOn : level->m_value8);
        m_logoutCheck->setChecked(level->m_value16 != 0);
        m_logout->SetValue(level->m_value16);
        std::string password;
        // This call also fills in the password for the next line; a negative result means the
        // level has no entry and leaves the box unchecked.
        m_passwordCheck->setChecked(info.FindLevelEntry(m_nLevel, &password) >= 0);
        m_passwordEdit->setText(FromArchiveText(password));
        m_permission[0]->setChecked(level->m_firstFlag != 0);
        m_permission[1]->setChecked(level->m_secondFlag != 0);
        SelectEntryByName(*m_tagCombo, level->m_tagName, true);
    }
    m_bShowing = false;
    // Has to follow the loading, as it reads the check boxes set above.
    UpdateEnabled();
}

void CPswLevelPage::UpdateEnabled()
{
    const bool levels = !m_context.project->m_projInfo.m_levels.empty() && Level();
    m_levelCombo->setEnabled(levels);
    m_tagCombo->setEnabled(levels);
    m_tagLabel->setEnabled(levels);
    for (QCheckBox* box : {m_nameCheck, m_limitCheck, m_logoutCheck, m_passwordCheck, m_permission[0],
                           m_permission[1]})
        box->setEnabled(levels);
    m_nameEdit->setEnabled(levels && m_nameCheck->isChecked());
    m_limit->SetEnabled(levels && m_limitCheck->isChecked());
    m_logout->SetEnabled(levels && m_logoutCheck->isChecked());
    m_passwordEdit->setEnabled(levels && m_passwordCheck->isChecked());
}

// A password switched on here is typed, and passes the rule, before the page is left.
bool CPswLevelPage::OnKillActive()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    // Levels are checked in ascending order, and the first whose password fails is shown again
    // with the cursor in its field. With 0 and 2 pending and only 2 failing, the loop passes 0 and
    // stops at 2. Both stay pending, so the next attempt checks them again. A level without an
    // entry has nothing to check.
    for (int level : m_pendingPasswords) {
        std::string password;
        if (info.FindLevelEntry(level, &password) < 0 ||
            Rules::PasswordPassesRule(password, Rules::PasswordsAreDigits(info)))
            continue;
        MessageBoxById(46501, {level}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        SelectLevel(level);
        m_passwordEdit->setFocus();
        return false;
    }
    m_pendingPasswords.clear();
    return true;
}

// Applies the same test as OnKillActive, but removes the failing entry without asking. A pending
// password that already passes the rule is kept. The entry is looked up anew for each level, so a
// removal cannot leave a stale index behind.
void CPswLevelPage::DropPasswordsNotTyped()
{
    CProjInfo& info = m_context.project->m_projInfo;
    for (int level : m_pendingPasswords) {
        std::string password;
        if (info.FindLevelEntry(level, &password) >= 0 &&
            !Rules::PasswordPassesRule(password, Rules::PasswordsAreDigits(info)))
            Rules::RemoveLevelEntry(info, level);
    }
    m_pendingPasswords.clear();
}

void CPswLevelPage::OnTagChosen()
{
    COneLevel* level = Level();
    if (!level)
        return;
    const std::string name = SelectedEntryName(*m_tagCombo);
    // Choosing the same tag again does not mark the project modified.
    if (name == level->m_tagName)
        return;
    level->m_tagName = name;
    Changed();
}

// Unchecking erases the name at once. Checking only opens the field; a level left without a name
// shows the box unchecked the next time, because SelectLevel goes by the name.
void CPswLevelPage::OnNameCheck()
{
    COneLevel* level = Level();
    if (!level)
        return;
    if (!m_nameCheck->isChecked()) {
        level->m_name.clear();
        m_nameEdit->clear();
    } else {
        m_nameEdit->setText(FromArchiveText(level->m_name));
    }
    UpdateEnabled();
    Changed();
}

void CPswLevelPage::OnNameTyped()
{
    if (COneLevel* level = Level(); level && !m_bShowing) {
        level->m_name = ToArchiveText(m_nameEdit->text());
        Changed();
    }
}

void CPswLevelPage::OnLimitCheck()
{
    COneLevel* level = Level();
    if (!level)
        return;
    // The earlier number is not remembered: a limit of 7 switched off and on again starts at 10.
    level->m_value8 = m_limitCheck->isChecked() ? kLimitOn : kLimitOff;
    m_limit->SetValue(kLimitOn);
    UpdateEnabled();
    Changed();
}

void CPswLevelPage::OnLimitTyped(int value)
{
    if (COneLevel* level = Level(); level && !m_bShowing) {
        level->m_value8 = value;
        Changed();
    }
}

void CPswLevelPage::OnLogoutCheck()
{
    COneLevel* level = Level();
    if (!level)
        return;
    // Here 0 itself means no automatic logout, so no reserved number is needed as for the limit.
    if (!m_logoutCheck->isChecked()) {
        level->m_value16 = 0;
        m_logout->SetValue(0);
    } else {
        level->m_value16 = m_logout->Value();
    }
    UpdateEnabled();
    Changed();
}

void CPswLevelPage::OnLogoutTyped(int value)
{
    if (COneLevel* level = Level(); level && !m_bShowing) {
        level->m_value16 = value;
        Changed();
    }
}

// The entry is created as soon as the box is checked, because OnPasswordTyped only fills an
// existing one. Until the page is left the level stays pending, which is what makes OnKillActive
// check its password.
void CPswLevelPage::OnPasswordCheck()
{
    CProjInfo& info = m_context.project->m_projInfo;
    if (!Level())
        return;
    if (m_passwordCheck->isChecked()) {
        // Room must be made before the entry is added. If that fails, the box is unchecked again;
        // setChecked emits no clicked, so this handler is not entered a second time.
        if (!Rules::MakeRoomForEntry(info)) {
            m_passwordCheck->setChecked(false);
            return;
        }
        Rules::AddLevelEntry(info, m_nLevel);
        m_pendingPasswords.insert(m_nLevel);
        m_passwordEdit->clear();
    } else {
        Rules::RemoveLevelEntry(info, m_nLevel);
        m_pendingPasswords.erase(m_nLevel);
        m_passwordEdit->clear();
    }
    UpdateEnabled();
    // Must come after UpdateEnabled, since a disabled field cannot take the focus.
    if (m_passwordCheck->isChecked())
        m_passwordEdit->setFocus();
    Changed();
}

void CPswLevelPage::OnPasswordTyped()
{
    CProjInfo& info = m_context.project->m_projInfo;
    if (!Level() || m_bShowing)
        return;
    bool dropped = false;
    const std::string typed = Rules::TypedPassword(ToArchiveText(m_passwordEdit->text()), true,
                                                   Rules::PasswordsAreDigits(info), &dropped);
    // Something typed was not accepted: the user hears a beep and the field is reset to the text
    // that was kept, so field and project agree. Qt's setText emits no textEdited, so this does
    // not loop.
    if (dropped) {
        GetModelContext().WarningBeep();
        m_passwordEdit->setText(FromArchiveText(typed));
    }
    // The result is an index into m_users; without an entry the typed text is not stored. Whether
    // the password passes the rule is not tested here but when the page is left.
    const int entry = info.FindLevelEntry(m_nLevel);
    if (entry >= 0) {
        info.m_users[static_cast<size_t>(entry)]->m_password = typed;
        Changed();
    }
}

void CPswLevelPage::OnPermission(int which)
{
    COneLevel* level = Level();
    if (!level)
        return;
    // Bound by reference, so the assignment below writes into the level itself.
    int& flag = which == 0 ? level->m_firstFlag : level->m_secondFlag;
    flag = m_permission[which]->isChecked() ? 1 : 0;
    Changed();
}
