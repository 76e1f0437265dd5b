/*
 * Draws the small text boxes that name an object's kind or what it refers to. DrawTypeLabel and
 * DrawNameLabel both end in DrawLabelBox, which measures the text, fills the box in mask
 * coordinates and draws the text in panel coordinates. For tags and data blocks, DrawNameLabel
 * first builds the text through BuildNameLabel and keeps it in the caller's string.
 */
#include "designer/editor/ObjectLabels.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "designer/app/PictureImport.h"
#include "designer/app/TagChoice.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/ObjectFace.h"
#include "designer/editor/PanelCoordinates.h"
#include "platform/Charset.h"

namespace {

constexpr int kLabelFontHeight = 13;

QFont LabelFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A pixel size does not depend on device resolution, so metrics taken without a device still
    // suit the painter.
    font.setPixelSize(kLabelFontHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

void DrawLabelBox(const MaskDC& dc, const MaskRect& objectRect, const std::string& utf8Text)
{
    if (utf8Text.empty())
        return;
    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(utf8Text);
    // The oversized rectangle keeps the measurement from being limited, and line feeds still break
    // lines. The flags must match those of drawText below, or box and text would disagree.
    const QRect measured = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text);
    const MaskRect object = objectRect.Normalized();
    // The measured text sits one unit above the object's upper edge and two units in.
    const int textLeft = object.left + 2;
    // After Normalized() bottom is the larger y, the upper edge on screen. For left 10, upper edge
    // -50 and a text of 60 by 13, the text covers x 12 to 72 and y -49 to -36, and the box x 10 to
    // 75 and y -50 to -34.
    const int textLower = object.bottom + 1;
    const MaskRect textRect{textLeft, textLower, textLeft + measured.width(), textLower + measured.height()};
    const MaskRect box{textRect.left - 2, textRect.top - 1, textRect.right + 3, textRect.bottom + 2};
    dc.Fill(box, QColor(0, 0, 0));
    dc.Fill(MaskRect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, QColor(255, 255, 200));
    const QRect panel = ToPanelRect(textRect);
    QPainter& painter = *dc.painter;
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(panel, Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

void DrawTypeLabel(const MaskDC& dc, const MaskRect& rect, int kind)
{
    DrawLabelBox(dc, rect, GetObjectTypeText(kind));
}

std::string BuildNameLabel(const std::string& name, const std::vector<std::string>& addressLines, int optionValue)
{
    // Tested before the option, so even the plain name is shown only if address lines were found.
    if (addressLines.empty())
        return {};
    if (optionValue == 2)
        return platform::CharsetToUtf8(name, 0);
    if (addressLines.size() >= 2)
        return addressLines[0] + "\n" + addressLines[1];
    return addressLines[0];
}

void DrawNameLabel(const MaskDC& dc, const MaskRect& rect, const std::string& text, std::string& label, int mode,
                   int optionValue)
{
    if (mode == kLabelTag || mode == kLabelDataBlock) {
        if (text.empty())
            return;
        // `label` acts as a cache between calls. It is not rebuilt when `text` or `optionValue`
        // changes, so the caller must empty it then. If no address is found it stays empty and the
        // lookup runs again on the next call.
        if (label.empty()) {
            std::vector<std::string> lines;
            const bool isBlock = mode == kLabelDataBlock;
            if (dc.project)
                BuildValueTextList(*dc.project, lines, text, isBlock, false);
            else
                BuildValueTextList(lines, text, isBlock, false);
            label = BuildNameLabel(text, lines, optionValue);
        }
    }
    DrawLabelBox(dc, rect, label);
}
