#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PasswordPageContext.h"

class CFilterEdit;
class COneUser;
class QComboBox;
class QLabel;
class QPushButton;

// The third page of the password sheet: creates and deletes users and sets each user's
// password and access level. Level password entries are never listed. A new user gets
// no password of its own: the user types one, which must pass the password rule, before
// the page can be left. Passwords are edited blind.
class CPswUserPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPswUserPage(PasswordPageContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    // After the sheet ended without the page being left (Escape, the close box): a user made
    // here whose password was never typed is taken out again, so none stays without one.
    void DropUsersWithoutPassword();

    // Asks for a new user's name (the name entry dialog unless replaced): empty cancels.
    using NameAsker = std::function<std::string(int kind, int maxLength)>;
    void SetNameAsker(NameAsker ask) { m_askName = std::move(ask); }

    // Selects the user of that name (case-insensitive); an unknown name clears the page.
    void SelectUser(const std::string& name);
    // Selects the entry at that index of the user array; -1 (or a level entry) clears it.
    void SelectUserAt(int index);
    void OnNewUser();
    void OnDeleteUser();

    QComboBox* UserCombo() const { return m_userCombo; }
    QPushButton* NewButton() const { return m_newButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    CFilterEdit* PasswordEdit() const { return m_passwordEdit; }
    QComboBox* LevelCombo() const { return m_levelCombo; }
    QLabel* LevelName() const { return m_levelName; }

private:
    COneUser* User() const;
    void FillUsers();
    void ShowLevel(int level);
    void UpdateEnabled();
    void Changed();
    std::string AskName(int kind, int maxLength);

    void OnUserChosen(int row);
    void OnLevelChosen(int level);
    void OnPasswordTyped();

    PasswordPageContext m_context;
    NameAsker m_askName;
    bool m_bShowing = false;
    // The array index of each listed user, by list row.
    std::vector<int> m_rows;
    int m_nUser = -1;
    // Users made here that still need a password.
    std::set<const COneUser*> m_pendingPasswords;
    QComboBox* m_userCombo;
    QPushButton* m_newButton;
    QPushButton* m_deleteButton;
    CFilterEdit* m_passwordEdit;
    QComboBox* m_levelCombo;
    QLabel* m_levelName;
    QWidget* m_labels[3];
};
