#pragma once

#include <QFont>
#include <QImage>

#include "inspector/screen/FontDefinition.h"

// One drawing page: a 32-bit off-screen image of the page's size and the font made for
// it, with the number and definition it was made from. Pages are true-colour, so the
// raster operations work on the colours, as on the window they are shown in.
class CMemoryCanvas {
public:
    CMemoryCanvas(int width, int height, const FontDefinition& font, int fontNumber);

    // False when the image could not be allocated.
    bool IsValid() const { return !m_image.isNull(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    int FontNumber() const { return m_fontNumber; }
    const FontDefinition& FontDef() const { return m_fontDefinition; }
    const QFont& Font() const { return m_font; }
    // Makes the font of the definition the page's, under that number.
    void SetFont(const FontDefinition& font, int fontNumber);
    // The system font, under no number, after a font could not be made.
    void SetSystemFont();

private:
    QImage m_image;
    QFont m_font;
    FontDefinition m_fontDefinition;
    int m_width = 0;
    int m_height = 0;
    int m_fontNumber = -1;
};
