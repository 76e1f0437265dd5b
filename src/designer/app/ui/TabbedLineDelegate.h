#pragma once

#include <functional>
#include <vector>

#include <QStyledItemDelegate>

class QFontMetrics;
class QPainter;

// Where the tabs of a line stop: the stops in pixels, then every multiple of the default
// tab width.
struct TabLayout {
    std::vector<int> stops;
    int defaultTab = 0;
};

// Draws a line's TAB-separated segments at the tab stops, each left-aligned in its cell.
void DrawTabbedLine(QPainter& painter, const QRect& box, const QString& line, const std::vector<int>& stops,
                    int defaultTab);

// Draws the lines of a list at tab stops, as list boxes with tab stops show them; the
// layout is asked for with the list's font each time.
class TabbedLineDelegate : public QStyledItemDelegate {
public:
    using LayoutOf = std::function<TabLayout(const QFontMetrics& metrics)>;

    TabbedLineDelegate(LayoutOf layout, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    LayoutOf m_layout;
};
