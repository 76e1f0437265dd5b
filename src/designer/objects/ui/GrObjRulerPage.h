#pragma once

#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"
#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CPaletteColorButton;
class CVfCurveDiagram;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

// The ruler page of the curve diagram sheet: the ruler colour and, for diagrams of
// archive blocks, the ruler mode, the ruler tag of mode 2 and each curve's ruler tag.
class CGrObjRulerPage : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CGrObjRulerPage(QWidget* parent = nullptr);

    void Load(CVfCurveDiagram* record, const std::string* blockName, const StateList* curves);

    void OnOK() override;

    int m_nSelectedLine = 0;
    int m_nRulerMode = 0;
    int m_nRulerColor = 0;
    std::vector<std::string> m_rulerTags;

protected:
    void OnInitDialog() override;
    void OnActivated() override;

private:
    void BuildLine(int n, bool select);
    void LineChosen();
    void CurveTagChosen();
    void ClearCurveTag();
    void BrowseCurveTag();
    void BrowseRulerTag();
    void SelectLineTag();
    void UpdateEnabled();
    bool Archive() const;

    QComboBox* m_rulerTag;
    CPaletteColorButton* m_color;
    QTreeWidget* m_curveList;
    QComboBox* m_curveTag;
    QRadioButton* m_modes[3];
    QPushButton* m_clear;
    QToolButton* m_browseCurve;
    QToolButton* m_browseRuler;
    QLabel* m_curveTagLabel;
    const std::string* m_pBlockName = nullptr;
    const CGraphBlock* m_pBlock = nullptr;
    CVfCurveDiagram* m_pRecord = nullptr;
    const StateList* m_pCurves = nullptr;
};
