#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/ui/PanelSettingsContext.h"

class CFilterEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The fifth page of the panel settings sheet: the masks with their numbers (the numbers of
// their compiled files), renumbered one at a time, and the start mask. A number is set at
// once by its button; the start mask is stored when the page is left, and only when the
// user chose one, so that a stored start mask no mask has stays stored (the page says so).
class CProjSetMasks : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CProjSetMasks(PanelSettingsContext context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;

    QListWidget* MaskList() const { return m_list; }
    QLineEdit* NameField() const { return m_name; }
    CFilterEdit* NumberField() const { return m_number; }
    QComboBox* StartMask() const { return m_start; }
    QPushButton* SetButton() const { return m_set; }
    QLabel* OrphanNote() const { return m_orphan; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void FillList();
    void ShowEntry(int entry);
    void OnListSelection();
    void OnSetNumber();

    PanelSettingsContext m_context;
    bool m_bInitialised = false;
    bool m_bStartChosen = false;
    // The index of the current mask list entry; -1 for none.
    int m_nEntry = -1;
    QListWidget* m_list;
    QLineEdit* m_name;
    CFilterEdit* m_number;
    QComboBox* m_start;
    QPushButton* m_set;
    QLabel* m_orphan;
};
