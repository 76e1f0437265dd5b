/*
 * Paints and measures list lines whose TAB-separated parts start at tab stops. The delegate asks
 * its layout function for the stops with the font metrics in use, both in paint and in sizeHint,
 * so drawn and measured positions follow the same rule. paint leaves the row's background to the
 * style and hands the text to DrawTabbedLine.
 */
#include "designer/app/ui/TabbedLineDelegate.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>

#include "designer/app/ui/ListViewerDlg.h"

void DrawTabbedLine(QPainter& painter, const QRect& box, const QString& line, const std::vector<int>& stops,
                    int defaultTab)
{
    const QStringList segments = line.split(QLatin1Char('\t'));
    const std::vector<int> positions = TabbedSegmentPositions(painter.fontMetrics(), segments, stops, defaultTab);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // A cell runs from its tab position to the right edge of the box: in a box 200 wide,
        // position 60 leaves 140, and position 250 gives width 0 instead of a negative one.
        const QRect cell(box.left() + positions[static_cast<size_t>(i)], box.top(),
                         std::max(0, box.width() - positions[static_cast<size_t>(i)]), box.height());
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, segments[i]);
    }
}

// The layout function must not be empty, since painting and measuring call it unchecked.
TabbedLineDelegate::TabbedLineDelegate(LayoutOf layout, QObject* parent)
    : QStyledItemDelegate(parent), m_layout(std::move(layout))
{
}

void TabbedLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With its text removed, the style draws the background, selection and other parts; otherwise
    // the line would appear twice, once without tab stops.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    painter->save();
    // Set before the layout is requested, because the painter's metrics passed to it come from
    // this font.
    painter->setFont(item.font);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const TabLayout layout = m_layout(painter->fontMetrics());
    DrawTabbedLine(*painter, box, text, layout.stops, layout.defaultTab);
    painter->restore();
}

QSize TabbedLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const TabLayout layout = m_layout(option.fontMetrics);
    // The base class supplies the height; the width is replaced, as the base does not know the tab
    // stops.
    int width = TabbedTextWidth(option.fontMetrics, text, layout.stops, layout.defaultTab) + 8;
    // A row given a width of its own (a scroll extent) keeps at least that.
    const QVariant own = index.data(Qt::SizeHintRole);
    // A text needing 100 with a row width of 150 gives 150; with a row width of 60 it stays 100.
    if (own.isValid())
        width = std::max(width, own.toSize().width());
    size.setWidth(width);
    return size;
}
