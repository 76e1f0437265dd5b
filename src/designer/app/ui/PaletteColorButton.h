#pragma once

#include <QAbstractButton>

class CPalette;

// A button that shows a colour index of a palette: the swatch, the index as a number and a
// small arrow; a click is the owner's to answer, usually with PickColor.
class CPaletteColorButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CPaletteColorButton(QWidget* parent = nullptr);

    // The palette to draw with; nullptr is the project palette.
    void SetPalette(const CPalette* palette);
    void SetColorIndex(int index);
    // Whether the popup offers the current panel's colour count rather than the project's.
    void SetPanelColorCount(bool panel) { m_bPanelColors = panel; }
    bool UsesPanelColorCount() const { return m_bPanelColors; }
    int GetColorIndex() const { return m_nColorIndex; }

    // Opens the colour popup below the button on *index with that palette (nullptr: the
    // project palette); on OK the chosen index goes to *index and the button. False on Cancel.
    bool PickColor(int* index, const CPalette* palette);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CPalette* m_pPalette = nullptr;
    int m_nColorIndex = 0;
    bool m_bPanelColors = false;
};
