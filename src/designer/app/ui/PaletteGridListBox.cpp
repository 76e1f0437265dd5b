/*
 * Draws the palette as a grid of cells and turns mouse and key input into signals, leaving the
 * reaction to the owner. LayoutGrid picks the colour count, gets the cell size for the current
 * widget size and passes both to Fill; it has to be called again after a resize. Painting and hit
 * testing share Columns, so a click finds the cell drawn there. A selection of -1 means none.
 */
#include "designer/app/ui/PaletteGridListBox.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "designer/app/VantrelApp.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "designer/app/ui/PaletteGridLayout.h"

namespace {

// The project's colour count; the default while no application runs.
int ProjectColorCount()
{
    const CVantrelApp* app = CVantrelApp::Get();
    return app ? app->GetProjectData().m_paletteColorCount : CProjectData::kDefaultPaletteColorCount;
}

}  // namespace

CPaletteGridListBox::CPaletteGridListBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CPaletteGridListBox::Fill(const CPalette* palette, int count, int cellWidth, int cellHeight)
{
    m_pPalette = palette;
    m_nCount = std::max(0, count);
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    // The old selection may not exist in the new grid, so callers set it again with SetCurSel.
    m_nSelected = -1;
    update();
}

int CPaletteGridListBox::LayoutGrid(const CPalette* palette, bool panelColorCount)
{
    const int count = panelColorCount ? CurrentPanelColorCount() : ProjectColorCount();
    const PaletteGridCells cells = CPaletteGridLayout::CellsFor(count, width(), height());
    Fill(palette, cells.count, cells.cellWidth, cells.cellHeight);
    return cells.count;
}

void CPaletteGridListBox::SetCurSel(int index)
{
    // An index outside the grid clears the selection. No signal is sent, so an owner can call this
    // from its SelectionChanged handler without a loop.
    m_nSelected = (index >= 0 && index < m_nCount) ? index : -1;
    update();
}

int CPaletteGridListBox::Columns() const
{
    // Taken from the current width: 484 pixels with cells of 15 give 32 columns. The lower limit
    // of 1 keeps CellRect from dividing by zero when a cell is wider than the widget.
    return m_nCellWidth > 0 ? std::max(1, width() / m_nCellWidth) : 1;
}

QRect CPaletteGridListBox::CellRect(int index) const
{
    const int columns = Columns();
    // Cells run row by row: with 32 columns of 15 x 16 pixels, index 35 is column 3 of row 1, at
    // (45, 16).
    return {(index % columns) * m_nCellWidth, (index / columns) * m_nCellHeight, m_nCellWidth, m_nCellHeight};
}

int CPaletteGridListBox::ItemAt(const QPoint& point) const
{
    // Negative coordinates are refused before the division, which rounds towards zero and would
    // put x = -5 into column 0.
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / m_nCellWidth;
    // The strip left over at the right edge belongs to no cell; without this check it would count
    // as the start of the next row.
    if (column >= Columns())
        return -1;
    const int index = (point.y() / m_nCellHeight) * Columns() + column;
    return index < m_nCount ? index : -1;
}

void CPaletteGridListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int index = 0; index < m_nCount; ++index) {
        const QRect cell = CellRect(index);
        // The black fill stays visible as a two-pixel border around the colour, and the selected
        // cell gets its white outline on the outer pixel of it.
        painter.fillRect(cell, Qt::black);
        const QRgb rgb = ColorRefToQRgb(PaletteEntryColorRef(index, m_pPalette), m_pPalette);
        painter.fillRect(cell.adjusted(2, 2, -2, -2), QColor(rgb));
        if (index == m_nSelected) {
            painter.setPen(Qt::white);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

void CPaletteGridListBox::mousePressEvent(QMouseEvent* event)
{
    const int index = ItemAt(event->position().toPoint());
    if (index >= 0 && index != m_nSelected) {
        SetCurSel(index);
        emit SelectionChanged(index);
    }
}

void CPaletteGridListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release chooses, even on a cell that was already selected and so gave no
    // SelectionChanged on the press.
    const int index = ItemAt(event->position().toPoint());
    if (index >= 0)
        emit ItemChosen(index);
}

void CPaletteGridListBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        emit DigitTyped(text[0]);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_nSelected >= 0)
            emit ItemChosen(m_nSelected);
        // Enter ends here even without a selection, so it is not passed on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}
