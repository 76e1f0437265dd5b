#pragma once

#include <QDialog>

class COnePanel;
class CPlcSetup;
class QComboBox;

// Picks the panel type whose firmware is to be downloaded; nothing in the project
// changes.
class CFirmwareDlg : public QDialog {
    Q_OBJECT

public:
    explicit CFirmwareDlg(const CPlcSetup& setup, QWidget* parent = nullptr);

    // The panel type chosen with OK; nullptr when none matched.
    const COnePanel* ChosenPanel() const { return m_panel; }
    QComboBox* PanelCombo() const { return m_panelCombo; }

public slots:
    void accept() override;

private:
    const CPlcSetup& m_setup;
    QComboBox* m_panelCombo = nullptr;
    const COnePanel* m_panel = nullptr;
};
