/*
 * Paints the 32 by 32 frame icons on a transparent pixmap, first one or more screens and then the
 * objects on the front one. The coordinates are fixed for that size.
 */
#include "designer/editor/ui/MaskFrameIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kPagedIcon = 302;
constexpr int kStaticIcon = 304;
constexpr int kSize = 32;

// A panel screen: a frame with a title band and two objects on it.
void DrawScreen(QPainter& painter, const QRect& area, const QColor& band)
{
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(236, 236, 236));
    // A one-pixel outline adds a pixel to the width and height given to drawRect; the shrink by 1
    // keeps a 23 by 20 page at 23 by 20.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(area.left() + 1, area.top() + 1, area.width() - 2, 5), band);
}

void DrawObjects(QPainter& painter, const QRect& area, bool dynamic)
{
    painter.fillRect(QRect(area.left() + 4, area.top() + 10, 9, 6), QColor(90, 90, 90));
    if (dynamic) {
        painter.setBrush(QColor(230, 120, 30));
        painter.setPen(Qt::NoPen);
        // QRect::right() is left + width - 1: the area (1, 3, 30, 26) ends at 30 and 28, so the
        // dot's box starts at (19, 17).
        painter.drawEllipse(QRect(area.right() - 11, area.bottom() - 11, 8, 8));
    } else {
        painter.fillRect(QRect(area.left() + 4, area.top() + 19, area.width() - 9, 3), QColor(90, 90, 90));
    }
}

}  // namespace

QIcon MaskFrameIcon(int iconId)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (iconId == kPagedIcon) {
        // Pages stacked behind each other.
        DrawScreen(painter, QRect(8, 1, 23, 20), QColor(120, 150, 200));
        // Drawn from back to front, as each page covers part of the one before.
        DrawScreen(painter, QRect(4, 5, 23, 20), QColor(80, 120, 190));
        DrawScreen(painter, QRect(1, 10, 23, 21), QColor(30, 80, 170));
        DrawObjects(painter, QRect(1, 10, 23, 21), true);
    } else if (iconId == kStaticIcon) {
        DrawScreen(painter, QRect(1, 3, 30, 26), QColor(110, 110, 110));
        DrawObjects(painter, QRect(1, 3, 30, 26), false);
    } else {
        DrawScreen(painter, QRect(1, 3, 30, 26), QColor(30, 80, 170));
        DrawObjects(painter, QRect(1, 3, 30, 26), true);
    }
    painter.end();
    return QIcon(pixmap);
}
