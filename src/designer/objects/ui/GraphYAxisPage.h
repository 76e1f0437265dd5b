#pragma once

#include <string>

#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CNumberSpinField;
class CPaletteColorButton;
class CVfCurveDiagram;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

// The Y axis page of the curve diagram sheet: the Y range (constants, or tags for
// diagrams of archive blocks), the Y scale and the Y grid.
class CGraphYAxisPage : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CGraphYAxisPage(QWidget* parent = nullptr);

    void Load(CVfCurveDiagram* record, const std::string* blockName);
    int* YScaleShownPtr() { return &m_nYScaleShown; }
    int* YGridShownPtr() { return &m_nYGridShown; }

    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;

    int m_nMaxChoice = 0;
    int m_nMinChoice = 0;
    int m_nYScaleShown = 0;
    int m_nYGridShown = 0;
    std::string m_strMinTag;
    std::string m_strMaxTag;
    int m_nLimitFlags = 0;
    int m_nYMax = 100;
    int m_nYMin = 0;
    bool m_bArchive = false;
    int m_nYScaleColor = 0;
    int m_nYGridColor = 0;
    int m_nYScaleDistance = 10;
    int m_nYGridDistance = 10;

protected:
    void OnInitDialog() override;
    void OnActivated() override;

private:
    // One limit's controls: the radios, the constant and its label, the tag combo and
    // its browse button.
    struct Limit {
        QRadioButton* constant = nullptr;
        QRadioButton* fromTag = nullptr;
        CNumberSpinField* value = nullptr;
        QLabel* label = nullptr;
        QComboBox* tags = nullptr;
        QToolButton* browse = nullptr;
    };
    Limit MakeLimit(const char* valueName, const char* comboName, const char* browseName);
    void SetTagChoice(bool maximum);
    void ChoiceClicked(bool maximum, int choice);
    void Browse(bool maximum);
    bool Validate();
    void ShowMembers();
    void UpdateEnabled();

    Limit m_max;
    Limit m_min;
    CNumberSpinField* m_scaleDistance;
    CNumberSpinField* m_gridDistance;
    CPaletteColorButton* m_scaleColor;
    CPaletteColorButton* m_gridColor;
    QCheckBox* m_scaleShown;
    QCheckBox* m_gridShown;
    QLabel* m_scaleLabels[2];
    QLabel* m_gridLabels[2];
    QLabel* m_limitLabels[2];
    CVfCurveDiagram* m_pRecord = nullptr;
    const CGraphBlock* m_pBlock = nullptr;
    const std::string* m_pBlockName = nullptr;
    int m_nUpdate = 1;
};
