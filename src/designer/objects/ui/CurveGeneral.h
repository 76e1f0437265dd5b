#pragma once

#include <string>

#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CNumberSpinField;
class CPaletteColorButton;
class CVfCurveDiagram;
class QLabel;
class QRadioButton;

// The general page of the curve diagram sheet: frame, plot and background colours, the
// diagram number and, for diagrams of archive blocks, the view value (the scroll step).
class CCurveGeneral : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CCurveGeneral(QWidget* parent = nullptr);

    // The record's values into the page; the block name is the definitions page's, the
    // scale flags the axis pages'.
    void Load(CVfCurveDiagram* record, const std::string* blockName, const int* xScaleShown,
              const int* yScaleShown);
    int* FrameChoicePtr() { return &m_nFrameChoice; }

    void OnOK() override;

    int m_nFrameChoice = 0;
    int m_nPlotColor = 0;
    int m_nBackColor = 0;
    int m_nNumber = 0;
    int m_nViewValue = 1;

protected:
    void OnInitDialog() override;
    void OnActivated() override;

private:
    void ShowMembers();
    void UpdateEnabled();
    void OnViewStep(int delta);
    void OnViewTyped();

    CNumberSpinField* m_viewValue;
    CNumberSpinField* m_number;
    CPaletteColorButton* m_plotColor;
    CPaletteColorButton* m_backColor;
    QRadioButton* m_frames[3];
    QLabel* m_viewLabel;
    CVfCurveDiagram* m_pRecord = nullptr;
    const CGraphBlock* m_pBlock = nullptr;
    int m_nUpdate = 1;
    bool m_bArchive = false;
    const std::string* m_pBlockName = nullptr;
    const int* m_pXScaleShown = nullptr;
    const int* m_pYScaleShown = nullptr;
};
