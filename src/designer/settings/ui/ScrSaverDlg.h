#pragma once

#include <vector>

#include <QDialog>

#include "designer/settings/MaskSetEnvironment.h"
#include "designer/settings/MaskSetRules.h"

class CBackColorComboBox;
class CFilterEdit;
class CSwitchCheckBox;
class QLabel;

// The screen saver values of every record whose screen saver selection flag is set, edited
// at once: values that differ between them show as undecided, and OK writes only the
// values the user touched into each of them.
class CScrSaverDlg : public QDialog {
    Q_OBJECT
public:
    CScrSaverDlg(std::vector<CMaskSettingsEntry*> records, const MaskSetEnvironment& environment,
                 QWidget* parent = nullptr);

    void accept() override;

    CSwitchCheckBox* FirstOnBox() const { return m_firstOn; }
    CSwitchCheckBox* SecondOnBox() const { return m_secondOn; }
    CSwitchCheckBox* TargetOnBox() const { return m_targetOn; }
    CFilterEdit* FirstTimeEdit() const { return m_firstTime; }
    CFilterEdit* SecondTimeEdit() const { return m_secondTime; }
    CBackColorComboBox* TargetCombo() const { return m_target; }
    int ChangeBits() const { return m_changeBits; }

private:
    void Build();
    void Load();
    void UpdateControls();
    void OnSwitchClicked(CSwitchCheckBox* box, int bit);
    void OnTimeEdited(CFilterEdit* edit, int* value, int bit);
    void OnTargetChosen();
    static void MarkUndecided(QWidget* control, bool undecided);

    std::vector<CMaskSettingsEntry*> m_records;
    const MaskSetEnvironment& m_environment;
    MaskSetRules::SaverValues m_values;
    int m_changeBits = 0;
    // 0 while the dialog fills its fields: their changes are not the user's.
    int m_guard = 1;
    CSwitchCheckBox* m_firstOn = nullptr;
    CSwitchCheckBox* m_secondOn = nullptr;
    CSwitchCheckBox* m_targetOn = nullptr;
    CFilterEdit* m_firstTime = nullptr;
    CFilterEdit* m_secondTime = nullptr;
    CBackColorComboBox* m_target = nullptr;
    QLabel* m_firstLabel = nullptr;
    QLabel* m_firstUnit = nullptr;
    QLabel* m_secondLabel = nullptr;
    QLabel* m_secondUnit = nullptr;
};
