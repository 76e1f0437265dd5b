/*
 * Saves a widget's picture under a partial name, then renames it.
 */
#include "platform/ui/WidgetPicture.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>

namespace platform {

bool SaveWidgetPicture(QWidget& widget, const QString& path)
{
    const QString partial = path + QStringLiteral(".part");
    // QFile::rename does not overwrite, so the old picture must go first.
    QFile::remove(path);
    if (widget.grab().save(partial, "PNG") && QFile::rename(partial, path))
        return true;
    QFile::remove(partial);
    return false;
}

}  // namespace platform
