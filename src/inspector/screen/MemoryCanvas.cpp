/*
 * Makes a drawing page: a black image when the size is within the picture limits, otherwise a null
 * one that IsValid reports, and in both cases a font.
 */
#include "inspector/screen/MemoryCanvas.h"

#include "platform/IndexedPicture.h"

namespace {

bool IsPageSize(int width, int height)
{
    // The product is taken in 64 bits, so it cannot overflow before meeting the limit.
    return width > 0 && height > 0 && width <= platform::kMaxPictureSide && height <= platform::kMaxPictureSide &&
           int64_t{width} * height <= platform::kMaxPicturePixels;
}

}  // namespace

CMemoryCanvas::CMemoryCanvas(int width, int height, const FontDefinition& font, int fontNumber)
    : m_width(width), m_height(height)
{
    if (IsPageSize(width, height))
        m_image = QImage(width, height, QImage::Format_RGB32);
    if (!m_image.isNull())
        m_image.fill(qRgb(0, 0, 0));
    SetFont(font, fontNumber);
}

void CMemoryCanvas::SetFont(const FontDefinition& font, int fontNumber)
{
    m_fontDefinition = font;
    m_font = font.MakeFont();
    m_fontNumber = fontNumber;
}

void CMemoryCanvas::SetSystemFont()
{
    SetFont(SystemFontDefinition(), -1);
}
