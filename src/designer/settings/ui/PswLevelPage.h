#pragma once

#include <set>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PasswordPageContext.h"

class CFilterEdit;
class CPswNumberField;
class QCheckBox;
class QComboBox;
class QLabel;

// The second page of the password sheet: one access level at a time, its name, tag,
// failed-login limit, automatic logout, two permissions and its password (kept as the
// level's "#LV" entry). A password switched on here must be typed, and must pass the
// password rule, before the page can be left. Passwords are edited blind.
class CPswLevelPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPswLevelPage(PasswordPageContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    // After the sheet ended without the page being left (Escape, the close box): a level
    // password switched on here but never typed is switched off again.
    void DropPasswordsNotTyped();

    // Shows that level (-1 means 0).
    void SelectLevel(int index);
    int SelectedLevel() const { return m_nLevel; }

    QComboBox* LevelCombo() const { return m_levelCombo; }
    QCheckBox* NameCheck() const { return m_nameCheck; }
    CFilterEdit* NameEdit() const { return m_nameEdit; }
    QComboBox* TagCombo() const { return m_tagCombo; }
    QCheckBox* LimitCheck() const { return m_limitCheck; }
    CPswNumberField* Limit() const { return m_limit; }
    QCheckBox* LogoutCheck() const { return m_logoutCheck; }
    CPswNumberField* Logout() const { return m_logout; }
    QCheckBox* PasswordCheck() const { return m_passwordCheck; }
    CFilterEdit* PasswordEdit() const { return m_passwordEdit; }
    QCheckBox* PermissionCheck(int which) const { return m_permission[which]; }

private:
    class COneLevel* Level() const;
    void UpdateEnabled();
    void Changed();

    void OnTagChosen();
    void OnNameCheck();
    void OnNameTyped();
    void OnLimitCheck();
    void OnLimitTyped(int value);
    void OnLogoutCheck();
    void OnLogoutTyped(int value);
    void OnPasswordCheck();
    void OnPasswordTyped();
    void OnPermission(int which);

    PasswordPageContext m_context;
    bool m_bInitialised = false;
    bool m_bShowing = false;
    int m_nLevel = -1;
    // Levels whose password was switched on here and still needs typing.
    std::set<int> m_pendingPasswords;
    QComboBox* m_levelCombo;
    QCheckBox* m_nameCheck;
    CFilterEdit* m_nameEdit;
    QComboBox* m_tagCombo;
    QCheckBox* m_limitCheck;
    CPswNumberField* m_limit;
    QCheckBox* m_logoutCheck;
    CPswNumberField* m_logout;
    QCheckBox* m_passwordCheck;
    CFilterEdit* m_passwordEdit;
    QCheckBox* m_permission[2];
    QLabel* m_tagLabel;
};
