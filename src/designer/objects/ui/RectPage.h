#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CFilterEdit;
class CPaletteColorButton;
class QCheckBox;
class QSpinBox;

// The line and fill page of the static shapes: line width, line colour, fill colour and
// whether the shape is filled. The caller sets the values before the sheet runs and reads
// them after OK. A shape without fill needs a visible line, so its width starts at 1.
class CRectPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CRectPage(QWidget* parent = nullptr);

    void OnSetActive() override;
    // The width must lie from the minimum to the maximum; otherwise the page says so and
    // stays open.
    bool OnApply() override;

    void OnNoFill();
    void OnLineColor();
    void OnFillColor();

    QCheckBox* NoFillBox() const { return m_noFillBox; }
    CFilterEdit* WidthEdit() const { return m_widthEdit; }
    QSpinBox* WidthSpin() const { return m_widthSpin; }
    CPaletteColorButton* LineColorButton() const { return m_lineColor; }
    CPaletteColorButton* FillColorButton() const { return m_fillColor; }

    int m_nNoFill = 0;
    int m_nLineWidth = 0;
    int m_nFillColor = 0;
    int m_nLineColor = 0;
    // Set for lines, which are never filled.
    int m_bFillImpossible = 0;
    int m_nMinWidth = 0;
    int m_nMaxWidth = 20;

private:
    void Initialise();
    void UpdateWidthRange();
    void WriteControls();
    bool ReadWidth(int& width) const;

    bool m_bInitialised = false;
    QSpinBox* m_widthSpin = nullptr;
    CFilterEdit* m_widthEdit = nullptr;
    CPaletteColorButton* m_lineColor = nullptr;
    CPaletteColorButton* m_fillColor = nullptr;
    QCheckBox* m_noFillBox = nullptr;
};
