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
    const int scale = PrintScale(page, m_nMaskWidth, m_nMaskHeight);
    m_nPrintScale = scale;
    painter.save();
    painter.setClipRect(QRect(0, 0, page.width, page.height));
    painter.scale(scale, scale);
    MaskRect maskRect{0, 0, m_document.m_appliedSize.x, -m_document.m_appliedSize.y};
    if (maskRect.right == 0 && maskRect.bottom == 0)
        maskRect = MaskRect{0, 0, m_nMaskWidth, -m_nMaskHeight};
    maskRect.Offset(kPrintMargin, -kPrintMargin);
    DrawMask(painter, maskRect, true);
    // The drawing rectangle of the page in panel units, 40 in from every edge.
    const QRect drawRect(kPrintMargin, kPrintMargin, page.width / scale - 2 * kPrintMargin,
                         page.height / scale - 2 * kPrintMargin);
    DrawFooter(painter, drawRect, page, footer);
    painter.restore();
}

void CVantrelView::DrawFooter(QPainter& painter, const QRect& drawRect, const MaskPrintPage& page,
                              const MaskPrintFooter& footer) const
{
    // One eighth of an inch at the print scale.
    QFont font(QString::fromLatin1(kFooterFace));
    font.setPixelSize(std::max(1, page.dotsPerInch / 8 / std::max(1, m_nPrintScale)));
    font.setWeight(QFont::Normal);
    painter.save();
    painter.setFont(font);
    const int textHeight = QFontMetrics(font).boundingRect(QStringLiteral("Test")).height();
    const int footerTop = drawRect.bottom() + 1 - std::abs(textHeight / 2);
    const QRect footerRect(drawRect.left(), footerTop, drawRect.width(), textHeight);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int ruleY = footerTop - std::abs(textHeight / 5);
    painter.drawLine(QPoint(drawRect.left(), ruleY), QPoint(drawRect.left() + drawRect.width(), ruleY));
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
