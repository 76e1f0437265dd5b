#pragma once

#include <QWidget>

class CPalette;

// The grid of palette colours in the colour popup: item n is palette index n, laid out in
// rows of cells; the selected cell has a white frame.
class CPaletteGridListBox : public QWidget {
    Q_OBJECT

public:
    explicit CPaletteGridListBox(QWidget* parent = nullptr);

    // Empties the grid and fills it with count items of that cell size.
    void Fill(const CPalette* palette, int count, int cellWidth, int cellHeight);
    // Lays the grid out for the client size and the colour count (the panel's when the flag
    // is set, else the project's); returns the colour count.
    int LayoutGrid(const CPalette* palette, bool panelColorCount);

    int GetCount() const { return m_nCount; }
    int GetCurSel() const { return m_nSelected; }
    void SetCurSel(int index);
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    // The item under a point of the client area, -1 for none.
    int ItemAt(const QPoint& point) const;

signals:
    void SelectionChanged(int index);
    // A mouse release over a cell: the popup closes with that choice.
    void ItemChosen(int index);
    void DigitTyped(QChar digit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect CellRect(int index) const;
    int Columns() const;

    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    const CPalette* m_pPalette = nullptr;
    int m_nCount = 0;
    int m_nSelected = -1;
};
