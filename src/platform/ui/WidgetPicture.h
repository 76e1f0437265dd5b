#pragma once

#include <QString>

class QWidget;

namespace platform {

// Draws the widget into a PNG file. It is written under another name first, so the file
// appears only when complete; false when it cannot be written.
bool SaveWidgetPicture(QWidget& widget, const QString& path);

}  // namespace platform
