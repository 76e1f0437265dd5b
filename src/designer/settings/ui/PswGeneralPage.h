#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PasswordPageContext.h"

class CPswNumberField;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The first page of the password sheet: the number of access levels, the user limit,
// the logout mask, the password data block, the level tag, the signal choice and the
// character rules of passwords and user names. Edits go straight into the project; the
// level count and the user limit are taken when the page is left. It prints the password
// report for the whole sheet.
class CPswGeneralPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPswGeneralPage(PasswordPageContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    PrintScope GetPrintScope() const override { return PrintScope::WholeSheet; }
    void PageSetup() override;
    void Print() override;

    CPswNumberField* LevelCount() const { return m_levelCount; }
    CPswNumberField* UserLimit() const { return m_userLimit; }
    QCheckBox* MaskCheck() const { return m_maskCheck; }
    QComboBox* MaskCombo() const { return m_maskCombo; }
    QCheckBox* BlockCheck() const { return m_blockCheck; }
    QComboBox* BlockCombo() const { return m_blockCombo; }
    QCheckBox* TagCheck() const { return m_tagCheck; }
    QComboBox* TagCombo() const { return m_tagCombo; }
    QRadioButton* SignalRadio(int choice) const { return m_signal[choice]; }
    QRadioButton* PasswordRuleRadio(int digits) const { return m_passwordRule[digits]; }
    QRadioButton* NameRuleRadio(int digits) const { return m_nameRule[digits]; }

private:
    void OnInitDialog();
    void UpdateEnabled();
    bool ApplyCounts();
    void ShowRules();
    void Changed();

    void OnLevelCountTyped(int value);
    void OnMaskCheck();
    void OnMaskChosen();
    void OnBlockCheck();
    void OnBlockChosen();
    void OnTagCheck();
    void OnTagChosen();
    void OnSignal(int choice);
    void OnPasswordRule(bool digits);
    void OnNameRule(bool digits);

    PasswordPageContext m_context;
    bool m_bInitialised = false;
    CPswNumberField* m_levelCount;
    CPswNumberField* m_userLimit;
    QWidget* m_limitLabel;
    QCheckBox* m_maskCheck;
    QComboBox* m_maskCombo;
    QCheckBox* m_blockCheck;
    QComboBox* m_blockCombo;
    QCheckBox* m_tagCheck;
    QComboBox* m_tagCombo;
    QRadioButton* m_signal[2];
    QRadioButton* m_passwordRule[2];
    QRadioButton* m_nameRule[2];
    QWidget* m_groups[3];
};
