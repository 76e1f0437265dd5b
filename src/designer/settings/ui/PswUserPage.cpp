/*
 * Edits the users directly in the project: a typed password, a chosen level, a new or a deleted
 * user reaches the user array at once and is reported through Changed. The list leaves out level
 * entries, so m_rows translates a list row into an array index, and m_nUser is the array index of
 * the user shown. After the array grows or shrinks, FillUsers has to run before a row is used
 * again. Users made here wait in m_pendingPasswords until OnKillActive accepts their passwords or
 * DropUsersWithoutPassword removes them.
 */
#include "designer/settings/ui/PswUserPage.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/InputClasses.h"
#include "designer/app/NameEntryRules.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PasswordRules.h"
#include "designer/settings/ui/PswPageTools.h"
#include "platform/MessageSink.h"

namespace Rules = PasswordRules;

namespace {

constexpr int kUserNameCaption = 802;

}  // namespace

CPswUserPage::CPswUserPage(PasswordPageContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("userPage"));
    m_userCombo = new QComboBox(this);
    m_newButton = new QPushButton(ResText(46527), this);
    m_deleteButton = new QPushButton(ResText(46528), this);
    for (QPushButton* button : {m_newButton, m_deleteButton})
        button->setAutoDefault(false);
    m_passwordEdit = new CFilterEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(Rules::kPasswordLength);
    m_levelCombo = new QComboBox(this);
    m_levelName = new QLabel(this);
    m_labels[0] = new QLabel(ResText(46529), this);
    m_labels[1] = new QLabel(ResText(46530), this);
    m_labels[2] = new QLabel(ResText(46531), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(46526), this), 0, 0);
    grid->addWidget(m_userCombo, 0, 1);
    grid->addWidget(m_newButton, 0, 2);
    grid->addWidget(m_deleteButton, 1, 2);
    grid->addWidget(m_labels[0], 2, 0);
    grid->addWidget(m_passwordEdit, 2, 1);
    grid->addWidget(m_labels[1], 3, 0);
    grid->addWidget(m_levelCombo, 3, 1);
    grid->addWidget(m_labels[2], 4, 0);
    grid->addWidget(m_levelName, 4, 1);
    grid->setRowStretch(5, 1);

    // activated comes only from the user, and also when the entry chosen is the current one.
    // Setting an index in code therefore does not call back, and a level 0 that is merely shown
    // can still be chosen.
    connect(m_userCombo, &QComboBox::activated, this, &CPswUserPage::OnUserChosen);
    connect(m_levelCombo, &QComboBox::activated, this, &CPswUserPage::OnLevelChosen);
    connect(m_passwordEdit, &CFilterEdit::textEdited, this, &CPswUserPage::OnPasswordTyped);
    connect(m_newButton, &QPushButton::clicked, this, &CPswUserPage::OnNewUser);
    connect(m_deleteButton, &QPushButton::clicked, this, &CPswUserPage::OnDeleteUser);
}

// Looks the user up from m_nUser at each call; -1 or an index past the end gives null, which the
// handlers take as nothing to edit.
COneUser* CPswUserPage::User() const
{
    const auto& users = m_context.project->m_projInfo.m_users;
    if (m_nUser < 0 || m_nUser >= static_cast<int>(users.size()))
        return nullptr;
    return users[static_cast<size_t>(m_nUser)].get();
}

void CPswUserPage::Changed()
{
    if (m_context.markModified)
        m_context.markModified();
}

// Fills the combo in the order of m_rows, so both share their row numbers: if the shown users are
// 0, 2 and 3, row 1 stands for array index 2. m_nUser is not adjusted, so callers select a user
// afterwards.
void CPswUserPage::FillUsers()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    const QSignalBlocker blocker(m_userCombo);
    m_userCombo->clear();
    m_rows = Rules::ShownUsers(info);
    for (int index : m_rows)
        m_userCombo->addItem(FromArchiveText(info.m_users[static_cast<size_t>(index)]->m_name));
}

// Reads the rules, levels and users anew at each activation and selects the first listed user. The
// level combo is filled before the selection, because SelectUserAt sets a row in it.
void CPswUserPage::OnSetActive()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    m_passwordEdit->SetInputClass(Rules::PasswordsAreDigits(info) ? InputClass::Digits : InputClass::NameWithMinus);
    FillLevelCombo(*m_levelCombo, static_cast<int>(info.m_levels.size()));
    FillUsers();
    SelectUserAt(m_rows.empty() ? -1 : m_rows.front());
}

void CPswUserPage::SelectUser(const std::string& name)
{
    int index = -1;
    const COneUser* user = m_context.project->m_projInfo.FindUserByName(name, &index);
    SelectUserAt(user ? index : -1);
}

// By its place in the array, so that of two entries whose names differ only in case each
// can be chosen.
void CPswUserPage::SelectUserAt(int index)
{
    const CProjInfo& info = m_context.project->m_projInfo;
    const COneUser* user =
        index >= 0 && index < static_cast<int>(info.m_users.size()) ? info.m_users[static_cast<size_t>(index)].get()
                                                                     : nullptr;
    // While this is set OnPasswordTyped returns at once, so text filled in here is not stored as a
    // typed password.
    m_bShowing = true;
    if (!user || Rules::IsHiddenEntry(user->m_name)) {
        m_nUser = -1;
        m_userCombo->setCurrentIndex(-1);
        m_levelCombo->setCurrentIndex(-1);
        m_passwordEdit->clear();
        m_levelName->clear();
    } else {
        m_nUser = index;
        const auto row = std::find(m_rows.begin(), m_rows.end(), index);
        // A user missing from m_rows is still shown, only without a row in the combo.
        m_userCombo->setCurrentIndex(row == m_rows.end() ? -1 : static_cast<int>(row - m_rows.begin()));
        m_passwordEdit->setText(FromArchiveText(user->m_password));
        // A level that is gone shows as level 0; the user keeps it until one is chosen.
        const int levels = static_cast<int>(info.m_levels.size());
        // With 3 levels a stored 2 shows as 2 and a stored 5 as 0; with no levels, -1 empties both
        // the combo and the name.
        ShowLevel(levels == 0 ? -1 : (user->m_level >= 0 && user->m_level < levels ? user->m_level : 0));
    }
    m_bShowing = false;
    UpdateEnabled();
}

// The level must be -1 or a valid index into m_levels: it is used there unchecked.
void CPswUserPage::ShowLevel(int level)
{
    const auto& levels = m_context.project->m_projInfo.m_levels;
    m_levelCombo->setCurrentIndex(level);
    m_levelName->setText(level < 0 ? QString() : FromArchiveText(levels[static_cast<size_t>(level)]->m_name));
}

// Without levels no user can be made. The other controls depend on the list having entries, not on
// a selection: after an unknown name they stay enabled but empty, and the handlers ignore input
// because User gives null.
void CPswUserPage::UpdateEnabled()
{
    m_newButton->setEnabled(!m_context.project->m_projInfo.m_levels.empty());
    const bool users = m_userCombo->count() > 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_userCombo, m_deleteButton, m_passwordEdit, m_levelCombo,
                                                           m_levelName, m_labels[0], m_labels[1], m_labels[2]})
        widget->setEnabled(users);
}

// Checks only users made since the page was last left successfully; an older password that breaks
// the rule does not hold the page. The first failure is reported, selected and keeps the page
// open.
bool CPswUserPage::OnKillActive()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    for (const auto& user : info.m_users) {
        if (!m_pendingPasswords.contains(user.get()) ||
            Rules::PasswordPassesRule(user->m_password, Rules::PasswordsAreDigits(info)))
            continue;
        MessageBoxById(46502, platform::CodePageToUtf8(user->m_name, platform::CodePage::Ansi),
                       platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        // The loop variable refers to the array element itself, so its distance from the start is
        // its index: 2 for the third user.
        SelectUserAt(static_cast<int>(&user - info.m_users.data()));
        m_passwordEdit->setFocus();
        return false;
    }
    m_pendingPasswords.clear();
    return true;
}

// A new user whose password already passes the rule stays. The list and m_rows are not rebuilt, so
// this belongs after the end of the sheet.
void CPswUserPage::DropUsersWithoutPassword()
{
    CProjInfo& info = m_context.project->m_projInfo;
    const bool digits = Rules::PasswordsAreDigits(info);
    std::erase_if(info.m_users, [this, digits](const std::unique_ptr<COneUser>& user) {
        return m_pendingPasswords.contains(user.get()) && !Rules::PasswordPassesRule(user->m_password, digits);
    });
    // The set holds bare pointers, some of them now to deleted users.
    m_pendingPasswords.clear();
}

void CPswUserPage::OnUserChosen(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    SelectUserAt(m_rows[static_cast<size_t>(row)]);
}

void CPswUserPage::OnLevelChosen(int level)
{
    COneUser* user = User();
    if (!user || level < 0)
        return;
    ShowLevel(level);
    // A user whose level is gone, say 5 shown as 0, gets a real 0 when 0 is chosen, since the
    // stored 5 differs from it.
    if (user->m_level == level)
        return;
    user->m_level = level;
    Changed();
}

void CPswUserPage::OnPasswordTyped()
{
    COneUser* user = User();
    if (!user || m_bShowing)
        return;
    bool dropped = false;
    const std::string typed = Rules::TypedPassword(ToArchiveText(m_passwordEdit->text()), false,
                                                   Rules::PasswordsAreDigits(m_context.project->m_projInfo), &dropped);
    // When something was dropped, the field takes the text that was kept, so that it agrees with
    // the password stored below.
    if (dropped) {
        GetModelContext().WarningBeep();
        m_passwordEdit->setText(FromArchiveText(typed));
    }
    // Stored at each edit, even while it still fails the rule; for new users OnKillActive checks
    // it later.
    user->m_password = typed;
    Changed();
}

std::string CPswUserPage::AskName(int kind, int maxLength)
{
    if (m_askName)
        return m_askName(kind, maxLength);
    CNameEntryDlg dialog(this);
    dialog.m_nCaptionMode = kUserNameCaption;
    dialog.m_strPrompt = ResText(32860);
    dialog.m_nKind = kind;
    dialog.m_nMaxLength = maxLength;
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.GetNameBytes();
}

void CPswUserPage::OnNewUser()
{
    CProjInfo& info = m_context.project->m_projInfo;
    if (info.m_levels.empty())
        return;
    const int limitBefore = info.m_passwordSettings.m_userLimit;
    if (!Rules::MakeRoomForEntry(info))
        return;
    // Making room can change the user limit in the project. That stays even if the name entry is
    // then cancelled, so it is reported now.
    if (info.m_passwordSettings.m_userLimit != limitBefore)
        Changed();
    const bool digits = Rules::NamesAreDigits(info);
    const std::string name = AskName(digits ? NameEntryKind::NumericUser : NameEntryKind::User,
                                     digits ? Rules::kDigitNameLength : Rules::kFreeNameLength);
    if (name.empty() || !Rules::NamePassesRule(info, name))
        return;
    const int index = Rules::AddUser(info, name);
    // The array holds users by unique_ptr, so this address stays valid when entries move, while an
    // index would not.
    m_pendingPasswords.insert(info.m_users[static_cast<size_t>(index)].get());
    FillUsers();
    SelectUserAt(index);
    m_passwordEdit->setFocus();
    Changed();
}

void CPswUserPage::OnDeleteUser()
{
    CProjInfo& info = m_context.project->m_projInfo;
    if (!User())
        return;
    // Read before FillUsers clears the combo. The same row then holds the following user: after
    // deleting row 1 of three, the new row 1 is selected; after deleting the last, row 2 is past
    // the end and row 0 is taken.
    const int row = m_userCombo->currentIndex();
    // Must come before the erase, after which User would find another entry or none.
    m_pendingPasswords.erase(User());
    info.m_users.erase(info.m_users.begin() + m_nUser);
    FillUsers();
    Changed();
    if (m_rows.empty()) {
        SelectUser({});
        return;
    }
    const size_t next = row >= 0 && row < static_cast<int>(m_rows.size()) ? static_cast<size_t>(row) : 0;
    SelectUserAt(m_rows[next]);
}
