#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "designer/model/OneLanguage.h"

class CFuncs;
class CLanguageData;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The settings of one language: its name, and whether its errors print in text mode or
// in graphic mode with a font slot and size. OK copies them into the entry.
class CLanguageSettingsDlg : public QDialog {
    Q_OBJECT
public:
    CLanguageSettingsDlg(COneLanguage& entry, int language, bool enhanced, const CLanguageData& table,
                         const CFuncs* funcs, QWidget* parent = nullptr);

    void accept() override;

    QLineEdit* NameField() const { return m_name; }
    QRadioButton* TextMode() const { return m_textMode; }
    QRadioButton* GraphicMode() const { return m_graphicMode; }
    QComboBox* SlotCombo() const { return m_slotCombo; }
    QComboBox* SizeCombo() const { return m_sizes; }

private:
    void FillSizes();
    void UpdateEnabling();
    void OnSlotChosen(int index);
    void OnSizeChosen(int index);

    COneLanguage& m_entry;
    COneLanguage m_work;
    int m_language;
    bool m_enhanced;
    const CLanguageData& m_table;
    const CFuncs* m_funcs;
    std::vector<std::string> m_sizeItems;
    QLineEdit* m_name = nullptr;
    QRadioButton* m_textMode = nullptr;
    QRadioButton* m_graphicMode = nullptr;
    QComboBox* m_slotCombo = nullptr;
    QComboBox* m_sizes = nullptr;
    QLabel* m_slotLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
};
