/*
 * Declares a sheet page that keeps its settings in plain int members beside the controls and
 * reaches everything else by pointer. Load takes the record, the block name, the object's
 * rectangle and the two Y axis switches that way, and XScaleShownPtr lends out this page's own
 * switch in return. Whoever holds such an address depends on its owner staying alive.
 */
#pragma once

#include <string>

#include "designer/editor/MaskRect.h"
#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CNumberSpinField;
class CPaletteColorButton;
class CVfCurveDiagram;
class QCheckBox;
class QLabel;

// The X axis page of the curve diagram sheet: how many values the plot shows, the X
// scale and the X grid. It follows the block chosen on the definitions page.
class CGraphXAxisPage : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CGraphXAxisPage(QWidget* parent = nullptr);

    void Load(CVfCurveDiagram* record, const std::string* blockName, const MaskRect* objectRect,
              const int* yScaleShown, const int* yGridShown);
    int* XScaleShownPtr() { return &m_nXScaleShown; }

    void OnOK() override;

    int m_nXGridShown = 0;
    int m_nXScaleShown = 0;
    int m_nXScaleColor = 0;
    int m_nXGridColor = 0;
    int m_nXGridDistance = 10;
    int m_nXScaleDistance = 10;
    int m_nPixelsPerValue = 1;
    int m_nValuesPerPixel = 1;
    int m_nPlotWidth = 0;
    int m_nValueCount = 1;
    int m_nValuesPerPixelLimit = 1;

protected:
    void OnInitDialog() override;
    void OnActivated() override;

private:
    void PlotWidth();
    void Limits();
    void ValuesShown();
    void UpdateEnabled();
    void ScaleOrGridChanged();
    void PixelsTyped();
    void ValuesTyped();
    void WriteNumbers();

    // The control pointers down to the label arrays have no initialiser, so the constructor has to
    // set each one before anything reads it.
    CNumberSpinField* m_valuesPerPixel;
    CNumberSpinField* m_pixelsPerValue;
    CNumberSpinField* m_scaleDistance;
    CNumberSpinField* m_gridDistance;
    CPaletteColorButton* m_scaleColor;
    CPaletteColorButton* m_gridColor;
    QCheckBox* m_gridShown;
    QCheckBox* m_scaleShown;
    QLabel* m_valuesShown;
    QLabel* m_scaleLabels[2];
    QLabel* m_gridLabels[2];
    CVfCurveDiagram* m_pRecord = nullptr;
    const CGraphBlock* m_pBlock = nullptr;
    int m_nUpdate = 1;
    // These four point to const: the page can read the values but not change them through here.
    const MaskRect* m_pObjectRect = nullptr;
    const std::string* m_pBlockName = nullptr;
    const int* m_pYScaleShown = nullptr;
    const int* m_pYGridShown = nullptr;
};
