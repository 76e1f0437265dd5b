#pragma once

#include <QRect>

#include "designer/app/ui/ResizableDlg.h"

class CPalette;
class CPaletteGridListBox;
class QLabel;
class QSpinBox;

// The popup that picks a palette colour: a grid of the colours, the index as a number
// with a spin, and the red, green and blue of the selected colour. It opens below its
// anchor (the colour button) and closes with OK on Enter or a click on a cell.
class CPaletteColorPopup : public CResizableDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 240;

    explicit CPaletteColorPopup(QWidget* parent = nullptr);

    // Opens the popup below the anchor widget on *index; on OK the chosen index goes to
    // *index. False on Cancel, *index unchanged. With panelColors the grid offers the
    // current panel's colour count instead of the project's.
    static bool Pick(QWidget* anchor, int* index, const CPalette* palette, bool panelColors = false);

    // Before opening: the anchor in screen coordinates, the palette (nullptr: the
    // project's), the index to start with and whether the panel's colour count applies.
    void SetAnchor(const QRect& anchor) { m_rectAnchor = anchor; }
    void SetPalette(const CPalette* palette) { m_pPalette = palette; }
    void SetSelectedIndex(int index) { m_nSelected = index; }
    void SetPanelColorCount(bool panel) { m_bPanelColors = panel; }
    int GetSelectedIndex() const { return m_nSelected; }

    CPaletteGridListBox* Grid() const { return m_pGrid; }
    QSpinBox* IndexEdit() const { return m_pIndex; }
    // The red, green and blue texts of the selected colour.
    QString ColorText(int component) const;

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnFirstShow();
    void ShowIndex(int index);
    void OnGridSelection(int index);
    void OnIndexChanged(int index);
    void OnDigitTyped(QChar digit);
    void Choose(int index);

    CPaletteGridListBox* m_pGrid = nullptr;
    QSpinBox* m_pIndex = nullptr;
    QLabel* m_pComponents[3] = {};
    QRect m_rectAnchor;
    bool m_bPanelColors = false;
    const CPalette* m_pPalette = nullptr;
    int m_nSelected = 0;
    int m_nCount = 0;
    bool m_bInitialising = true;
};

// The colour picker of colour buttons: the popup below the button on *index with the
// project palette. True with the chosen index on OK.
bool PickPaletteColor(QWidget* button, int* index);
