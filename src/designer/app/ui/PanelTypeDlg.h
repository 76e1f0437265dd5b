#pragma once

#include <array>
#include <string>

#include <QDialog>

#include "designer/app/PanelTypeRules.h"

class CPlcSetup;
class CVantrelApp;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The panel type, memory and resolution of the open project. The rules are
// PanelTypeRules.h; OK hands the choice to PanelTypeChange, which resizes the masks,
// grows or shrinks the connections and stores the rest. A refusal on the way keeps the
// dialog open.
class CPanelTypeDlg : public QDialog {
    Q_OBJECT

public:
    explicit CPanelTypeDlg(CVantrelApp& app, QWidget* parent = nullptr);

    // The first offered panel type whose display name equals the combo's selected text
    // without regard to case; nullptr when nothing is selected or nothing matches.
    static const COnePanel* FindPanelBySelectedName(const QComboBox& combo, const CPlcSetup& setup);
    // The names of the offered panel types into the combo.
    static void FillPanelNames(QComboBox& combo, const CPlcSetup& setup);

    const PanelTypeChoice& Choice() const { return m_choice; }
    QComboBox* PanelCombo() const { return m_panelCombo; }
    QComboBox* ConnectionCombo() const { return m_connectionCombo; }
    QRadioButton* MemoryButton(int choice) const { return m_memoryButtons[static_cast<size_t>(choice)]; }
    QLineEdit* MemoryEdit() const { return m_memoryEdit; }
    QLineEdit* WidthEdit() const { return m_widthEdit; }
    QLineEdit* HeightEdit() const { return m_heightEdit; }

public slots:
    void accept() override;

private:
    void BuildLayout();
    void ShowChoice();
    void ShowMemory();
    void FillConnections();
    void OnPanelChanged();
    void OnMemoryChoice(int choice);
    // Takes the edits into the choice; false (after its message) when one is refused.
    bool ExchangeValues();

    CVantrelApp& m_app;
    PanelTypeChoice m_choice;
    QComboBox* m_panelCombo = nullptr;
    QButtonGroup* m_memoryGroup = nullptr;
    std::array<QRadioButton*, 6> m_memoryButtons{};
    QLineEdit* m_memoryEdit = nullptr;
    QComboBox* m_connectionCombo = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    // Changes the dialog makes to its own controls are not choices of the user.
    bool m_filling = false;
};
