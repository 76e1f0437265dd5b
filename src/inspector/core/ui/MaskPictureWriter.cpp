/*
 * Saves a picture of the window after a timer cycle, once for each mask number the callback
 * reports.
 */
#include "inspector/core/ui/MaskPictureWriter.h"

#include <QDir>
#include <QTimer>
#include <QWidget>

#include "platform/ui/WidgetPicture.h"

CMaskPictureWriter::CMaskPictureWriter(QWidget& window, QTimer& cycleTimer, QString folder, ShownMask shownMask)
    : QObject(&window), m_window(window), m_folder(std::move(folder)), m_shownMask(std::move(shownMask))
{
    // Connected after the window's own cycle, so it sees what that cycle drew.
    connect(&cycleTimer, &QTimer::timeout, this, &CMaskPictureWriter::AfterCycle);
}

CMaskPictureWriter* CMaskPictureWriter::FromEnvironment(QWidget& window, QTimer& cycleTimer, ShownMask shownMask)
{
    const QString folder = qEnvironmentVariable("TKV_MASK_PICTURES");
    if (folder.isEmpty())
        return nullptr;
    // The window is the writer's QObject parent and deletes it.
    return new CMaskPictureWriter(window, cycleTimer, folder, std::move(shownMask));
}

void CMaskPictureWriter::AfterCycle()
{
    const int mask = m_shownMask();
    // A mask met while the window is hidden is not marked, so a later cycle can still write it.
    if (mask < 0 || m_written.count(mask) != 0 || !m_window.isVisible())
        return;
    // Marked before saving, so a folder that cannot be written gives one warning per mask instead
    // of one per cycle.
    m_written.insert(mask);
    const QString path = QDir(m_folder).filePath(QStringLiteral("mask-%1.png").arg(mask));
    if (!platform::SaveWidgetPicture(m_window, path))
        qWarning("Cannot write the mask picture %s", qPrintable(path));
}
