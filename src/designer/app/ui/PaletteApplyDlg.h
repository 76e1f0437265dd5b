#pragma once

#include <QDialog>

class QDialogButtonBox;
class QRadioButton;

// Asks how a changed project palette is applied: 0 moves every colour to the nearest
// colour of the new palette, 1 keeps the indexes. OK waits until one is chosen.
class CPaletteApplyDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kNearestColors = 0;
    static constexpr int kKeepIndexes = 1;

    explicit CPaletteApplyDlg(QWidget* parent = nullptr);

    // -1 until the user picks one.
    int GetChoice() const { return m_nChoice; }
    QRadioButton* ChoiceButton(int choice) const;
    QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
    void OnChoice(int choice);

    QRadioButton* m_pChoices[2] = {};
    QDialogButtonBox* m_pButtons = nullptr;
    int m_nChoice = -1;
};
