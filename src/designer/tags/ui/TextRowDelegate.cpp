#include "designer/tags/ui/TextRowDelegate.h"

#include <QFont>
#include <QWidget>

CTextRowDelegate::CTextRowDelegate(FontOfRow fontOfRow, QObject* parent)
    : QStyledItemDelegate(parent), m_fontOfRow(std::move(fontOfRow))
{
}

QSize CTextRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_rowHeight);
    return size;
}

void CTextRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideRight;
    option->features &= ~QStyleOptionViewItem::WrapText;
    // A dropped highlight is the selection; without the focus it shows only when asked.
    const QWidget* view = option->widget;
    if (!m_showSelectionAlways && view && !view->hasFocus())
        option->state &= ~QStyle::State_Selected;
    if (index.column() != m_textColumn || !m_fontOfRow)
        return;
    // The row value sits on the first column of the row.
    const uint32_t data = index.siblingAtColumn(0).data(Qt::UserRole).toUInt();
    if (const QFont* font = m_fontOfRow(data))
        option->font = *font;
}
