#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/VfRcpEnh.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// The mode page of the recipe sheet: the recipe mode, the columns of the record table and
// the target masks of the table's seven functions.
class CRcpModePage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CRcpModePage(QWidget* parent = nullptr);

    // The record's extension; the working copy starts as a copy of it.
    void SetExtension(CVfRcpEnh* extension);
    // 1 while the working mode is 1: the general page and the condition page read it.
    int* ModeOnePtr() { return &m_modeOne; }
    // Called after the mode radio changed the mode (the colour page is bound again).
    void SetModeChangedHandler(std::function<void()> handler) { m_modeChanged = std::move(handler); }

    void OnSetActive() override;
    void OnOK() override;

    void OnMode(int choice);
    void OnColumn(int bit);
    void OnFunctionUsed();
    void OnFunctionSelected();
    void OnTargetMask();

    const CVfRcpEnh& Working() const { return m_enh; }
    QRadioButton* ModeButton(int choice) const { return m_mode[static_cast<size_t>(choice)]; }
    QCheckBox* ColumnBox(int bit) const { return m_columns[static_cast<size_t>(bit)]; }
    QTreeWidget* FunctionList() const { return m_functions; }
    QCheckBox* UsedBox() const { return m_used; }
    QComboBox* MaskCombo() const { return m_masks; }
    QLineEdit* FunctionName() const { return m_name; }

private:
    void BuildLines();
    void BuildLine(int index);
    void ShowSelectedFunction();
    void Enable();
    int SelectedFunction() const;

    CVfRcpEnh* m_record = nullptr;
    CVfRcpEnh m_enh;
    int m_modeOne = 0;
    bool m_initialised = false;
    std::function<void()> m_modeChanged;

    std::array<QRadioButton*, 2> m_mode{};
    std::array<QCheckBox*, 3> m_columns{};
    QTreeWidget* m_functions;
    QCheckBox* m_used;
    QComboBox* m_masks;
    QLineEdit* m_name;
};
