#pragma once

#include <string>

#include <QStringList>

#include "designer/objects/ui/StateGeneralPage.h"

class CGeneralTagField;
class CVfFlagDisplay;
class QSpinBox;

// The general page of the flag display sheet: the tag whose value selects the state, how
// the value selects it (by the number of the lowest set bit or by the value as an index),
// how many states there are (as many as the tag's bits allow), the frame and the states in
// one of the display modes.
class CFlagDisplayGeneral : public CStateGeneralPage {
    Q_OBJECT

public:
    explicit CFlagDisplayGeneral(CObjectSheet& sheet);
    ~CFlagDisplayGeneral() override;

    // EditObject: the record's values and deep copies of its states.
    void Load(CVfFlagDisplay& record);

    void OnOK() override;

    // Handlers: tag, browse, display mode, selection mode, state count and state choice.
    void OnTagChanged();
    void OnBrowse();
    void OnDisplayMode() override;
    void OnSelectionMode();
    void OnStateCount();
    void OnStateChosen();

    CGeneralTagField& TagField() const { return *m_tag; }
    QButtonGroup* SelectionGroup() const { return m_selection; }
    QSpinBox* CountSpin() const { return m_count; }
    QSpinBox* IndexSpin() const { return m_index; }
    QComboBox* NameCombo() const { return m_names; }
    int LargestCount() const { return m_nLargest; }

protected:
    void Initialise() override;
    void Reactivate() override;
    void ReadControls() override;
    void WriteControls() override;

private:
    void BuildControls();
    void FillTags(std::string name);
    void TakeTag();
    void UpdateLimits();
    void ResizeStates(int count);
    void RebuildLabels();
    void Refresh(bool readControls, bool rebuildLabels);
    int StateCount() const;

    CVfFlagDisplay* m_pRecord = nullptr;
    std::string m_strTag;
    int m_nSelectionMode = 0;
    int m_nDataType = 4;
    int m_nLargest = 0;
    QStringList m_labels;
    bool m_bWriting = false;

    CGeneralTagField* m_tag = nullptr;
    QButtonGroup* m_selection = nullptr;
    QSpinBox* m_count = nullptr;
    QSpinBox* m_index = nullptr;
    QComboBox* m_names = nullptr;
};
