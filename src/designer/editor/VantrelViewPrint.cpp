// The printout of a mask: the mask on one page at a whole scale, and a footer.
#include <algorithm>
#include <cstdlib>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "designer/base/TextResources.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"

namespace {

// A margin of 40 mask units on each side of the printed mask.
constexpr int kPrintMargin = 40;
// The footer's face: a sans face with the metrics of the usual one.
constexpr const char* kFooterFace = "Liberation Sans";

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One eighth of an inch at the print scale.
QFont FooterFont(const MaskPrintPage& page, int scale)
{
    QFont font(QString::fromLatin1(kFooterFace));
    font.setPixelSize(std::max(1, page.dotsPerInch / 8 / std::max(1, scale)));
    font.setWeight(QFont::Normal);
    return font;
}

// Where the footer lies in panel units at the print scale: its text line, whose top is half
// a line above the drawing rectangle's bottom, and the rule a fifth of a line above that.
struct FooterPlace {
    int textHeight = 0;
    int top = 0;
    int ruleY = 0;
};

FooterPlace FooterPlaceOf(const QRect& drawRect, const QFont& font)
{
    FooterPlace place;
    place.textHeight = QFontMetrics(font).boundingRect(QStringLiteral("Test")).height();
    place.top = drawRect.bottom() + 1 - std::abs(place.textHeight / 2);
    place.ruleY = place.top - std::abs(place.textHeight / 5);
    return place;
}

// The drawing rectangle of the page in panel units, 40 in from every edge.
QRect DrawRectOf(const MaskPrintPage& page, int scale)
{
    return QRect(kPrintMargin, kPrintMargin, page.width / scale - 2 * kPrintMargin,
                 page.height / scale - 2 * kPrintMargin);
}

int FooterRuleY(const MaskPrintPage& page, int scale)
{
    return FooterPlaceOf(DrawRectOf(page, scale), FooterFont(page, scale)).ruleY;
}

}  // namespace

int CVantrelView::PrintScale(const MaskPrintPage& page, int maskWidth, int maskHeight)
{
    const int wide = std::max(1, maskWidth + 2 * kPrintMargin);
    const int high = std::max(1, maskHeight + 2 * kPrintMargin);
    const int scale = std::min(page.width / wide, page.height / high);
    // A page too small for the mask prints it at scale 1, cut at the page's edge.
    return std::max(1, scale);
}

void CVantrelView::OnPrint(QPainter& painter, const MaskPrintPage& page, const MaskPrintFooter& footer)
{
    if (m_nMaskWidth <= 0 || m_nMaskHeight <= 0) {
        int width = 0;
        int height = 0;
        m_document.GetMaskSize(&width, &height);
        m_nMaskWidth = width;
        m_nMaskHeight = height;
    }
    MaskRect maskRect{0, 0, m_document.m_appliedSize.x, -m_document.m_appliedSize.y};
    if (maskRect.right == 0 && maskRect.bottom == 0)
        maskRect = MaskRect{0, 0, m_nMaskWidth, -m_nMaskHeight};
    maskRect.Offset(kPrintMargin, -kPrintMargin);
    // The footer sits inside the drawing rectangle's bottom edge: a mask that would reach
    // its rule at the largest scale prints a scale smaller, so that all of it stays above.
    const int maskBottom = -maskRect.bottom;
    int scale = PrintScale(page, m_nMaskWidth, m_nMaskHeight);
    while (scale > 1 && maskBottom >= FooterRuleY(page, scale))
        --scale;
    m_nPrintScale = scale;
    const QRect drawRect = DrawRectOf(page, scale);
    painter.save();
    painter.scale(scale, scale);
    // Even a mask too large for the page at scale 1 is cut a unit above the rule.
    const int ruleY = FooterRuleY(page, scale);
    painter.setClipRect(QRect(0, 0, page.width / scale, std::max(0, ruleY - 1)));
    DrawMask(painter, maskRect, true);
    painter.setClipRect(QRect(0, 0, page.width / scale, page.height / scale));
    DrawFooter(painter, drawRect, page, footer);
    painter.restore();
}

void CVantrelView::DrawFooter(QPainter& painter, const QRect& drawRect, const MaskPrintPage& page,
                              const MaskPrintFooter& footer) const
{
    const QFont font = FooterFont(page, m_nPrintScale);
    const FooterPlace place = FooterPlaceOf(drawRect, font);
    painter.save();
    painter.setFont(font);
    const QRect footerRect(drawRect.left(), place.top, drawRect.width(), place.textHeight);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.drawLine(QPoint(drawRect.left(), place.ruleY), QPoint(drawRect.left() + drawRect.width(), place.ruleY));
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    painter.drawText(footerRect, flags | Qt::AlignLeft, FromUtf8(footer.projectPath));
    painter.drawText(footerRect, flags | Qt::AlignRight, FromUtf8(footer.dateTime));
    painter.drawText(footerRect, flags | Qt::AlignHCenter, FromUtf8(FormatResString(43300, {footer.maskName})));
    painter.restore();
}

void CVantrelView::OnEndPrinting()
{
    // The printout measured the texts at the printer's scale.
    m_document.ResetDrawCaches();
}
