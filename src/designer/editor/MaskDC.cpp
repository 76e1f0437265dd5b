/*
 * Turns the settings held in a MaskDC into concrete Qt colours, fonts and text, and paints the
 * basic rectangles and lines with them. Colours go from palette index to RGB through the screen or
 * printer variant picked by DeviceOf. Both text methods find their font through CatalogFont, so a
 * text is decoded with the charset of the same catalogue font that TextFont looks up for that
 * slot. Catalogue fonts are built on first use and kept in the catalogue's size entry.
 */
#include "designer/editor/MaskDC.h"

#include <QPainter>
#include <QString>

#include "designer/editor/PanelCoordinates.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneSize.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/TextListOperations.h"
#include "platform/Charset.h"
#include "platform/PanelFont.h"

namespace {

// The sans face whose metrics match the panel's usual one.
constexpr const char* kFallbackFace = "Liberation Sans";

ColorDevice DeviceOf(const MaskDC& dc)
{
    return dc.printing ? ColorDevice::Printer : ColorDevice::Screen;
}

QFont MakeFont(const std::string& face, int pixelSize)
{
    return platform::MakePanelFont(QString::fromStdString(face), pixelSize);
}

// Without a catalogue the result is null and the index -1, so a caller that gets a font may also
// rely on funcs being set.
const COneFont* CatalogFont(const MaskDC& dc, int fontSlot, int* fontIndex)
{
    *fontIndex = -1;
    if (!dc.funcs || dc.funcs->GetFonts().empty())
        return nullptr;
    const int number = dc.languages ? GetLanguageFontNumber(*dc.languages, fontSlot, dc.language) : fontSlot;
    const COneFont* font = nullptr;
    *fontIndex = FindCatalogFontIndex(dc.funcs, number, nullptr, &font);
    return font;
}

}  // namespace

RenderColors RenderColorsOf(const CProjInfo& info)
{
    RenderColors colors;
    colors.frame = info.m_systemColors[0];
    colors.lightBevel = info.m_systemColors[1];
    colors.darkBevel = info.m_systemColors[2];
    colors.errorText = info.m_errorColor1;
    colors.errorBack = info.m_errorBackColor;
    return colors;
}

QColor MaskDC::PenColor(int index) const
{
    return QColor(ColorRefToQRgb(PaletteIndexToColor(index, DeviceOf(*this))));
}

QColor MaskDC::FaceColor(int index, uint32_t defaultColorRef) const
{
    return QColor(ColorRefToQRgb(GetPanelColorRgb(index, defaultColorRef, 256, DeviceOf(*this))));
}

void MaskDC::Fill(const MaskRect& rect, const QColor& color) const
{
    const MaskRect r = rect.Normalized();
    if (r.IsEmpty())
        return;
    painter->fillRect(ToPanelRect(r), color);
}

void MaskDC::HorizontalLine(int x1, int x2, int y, const QColor& color) const
{
    // The ends may come in either order: 10 and 4 at y 7 fill x 4 to 9 in row 7, and equal ends
    // draw nothing.
    Fill(MaskRect{std::min(x1, x2), y, std::max(x1, x2), y + 1}, color);
}

void MaskDC::VerticalLine(int x, int y1, int y2, const QColor& color) const
{
    Fill(MaskRect{x, std::min(y1, y2), x + 1, std::max(y1, y2)}, color);
}

QFont MaskDC::TextFont(int fontSlot, int fontSize) const
{
    int fontIndex = -1;
    const COneFont* font = CatalogFont(*this, fontSlot, &fontIndex);
    if (!font || font->m_sizes.empty())
        return MakeFont(kFallbackFace, fontSize);
    const int sizeIndex = FindFontSizeIndex(funcs, fontIndex, fontSize);
    const COneSize& size = *font->m_sizes[static_cast<size_t>(sizeIndex)];
    if (const QFont* made = size.GetFontHandle())
        return *made;
    // The new font takes the size of the catalogue entry, which need not be the one asked for. As
    // it is kept in that entry, a font built from fontSize would be handed to later callers asking
    // for other sizes.
    const QFont made = MakeFont(font->m_faceName.empty() ? kFallbackFace : font->m_faceName, size.m_size);
    size.SetFontHandle(made);
    return made;
}

QString MaskDC::DecodeText(const std::string& text, int fontSlot) const
{
    int fontIndex = -1;
    const COneFont* font = CatalogFont(*this, fontSlot, &fontIndex);
    const int charset = font ? funcs->GetCharsetNumber(font->m_charset) : 0;
    return QString::fromStdString(platform::CharsetToUtf8(text, charset));
}

std::string MaskDC::StandardText(int number) const
{
    std::string text;
    if (standardTexts)
        FindTextByNumber(number, *standardTexts, nullptr, &text);
    return text;
}
