#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QFont;

// Draws the cells of a text list on one line with an ellipsis at the end, the text
// column in the font of its row's character set, rows of a fixed height.
class CTextRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The font of a row value; nullptr keeps the list's own font.
    using FontOfRow = std::function<const QFont*(uint32_t itemData)>;

    CTextRowDelegate(FontOfRow fontOfRow, QObject* parent);

    void SetTextColumn(int column) { m_textColumn = column; }
    void SetRowHeight(int height) { m_rowHeight = height; }
    // Without it a selected row is highlighted only while its list has the focus.
    void SetShowSelectionAlways(bool always) { m_showSelectionAlways = always; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    FontOfRow m_fontOfRow;
    int m_textColumn = 1;
    int m_rowHeight = 16;
    bool m_showSelectionAlways = true;
};
