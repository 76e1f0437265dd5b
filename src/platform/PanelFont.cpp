#include "platform/PanelFont.h"

namespace platform {

QFont MakePanelFont(const QString& face, int pixelSize)
{
    QFont font(face);
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    // The catalogue asks for the thinnest weight, which matches an ordinary face's normal one.
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace platform
