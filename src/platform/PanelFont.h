#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font as the panel makes it: the face (mapped by fontconfig to an installed one with
// its metrics when missing), a character height in pixels (at least 1), normal weight, no
// italic, underline or strike-out, and no antialiasing, so that every text pixel has the
// colour it is drawn in. Designer previews and the inspector's pages draw with it.
QFont MakePanelFont(const QString& face, int pixelSize);

}  // namespace platform
