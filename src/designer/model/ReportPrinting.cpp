#include "designer/model/ReportPrinting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>

#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QStringList>

#include "designer/base/FileFunctions.h"
#include "designer/base/ReportDialogs.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ValueTexts.h"

using platform::MarginRect;
using platform::PaperSize;
using platform::ReportPrinter;
using platform::ReportRect;

namespace {

// Large enough for any page, small enough that Qt's layout arithmetic never overflows.
constexpr int kMeasureExtent = 1 << 24;
constexpr int kDefaultMargin = 1500;
constexpr int kBreakMarkLength = 4;
const QString kBreakMark = QStringLiteral("...\n");

}  // namespace

namespace platform {

PrinterMetrics ReadPrinterMetrics(const QPaintDevice& device)
{
    PrinterMetrics metrics;
    metrics.dpiX = device.logicalDpiX();
    metrics.dpiY = device.logicalDpiY();
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device)) {
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        metrics.physicalWidth = qRound(paper.width());
        metrics.physicalHeight = qRound(paper.height());
        if (!printer->fullPage()) {
            metrics.offsetX = qRound(page.left() - paper.left());
            metrics.offsetY = qRound(page.top() - paper.top());
        }
    } else {
        metrics.physicalWidth = device.width();
        metrics.physicalHeight = device.height();
    }
    return metrics;
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t magnitude = (std::llabs(product) + std::llabs(static_cast<int64_t>(denominator)) / 2) /
                              std::llabs(static_cast<int64_t>(denominator));
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

namespace {

QFont ReportFontOfSize(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Thin);
    return font;
}

int CellHeight(int pixelSize, const QPaintDevice& device)
{
    return QFontMetrics(ReportFontOfSize(pixelSize), &device).height();
}

}  // namespace

QFont CreateReportFont(const QPaintDevice& device)
{
    // The eighth of an inch is the height of the character cell (ascent and descent), not
    // of the em: the largest size whose cell still fits it. Every column and page of the
    // reports is laid out for a font of that height.
    const int cell = std::max(1, device.logicalDpiY() / 8);
    const int measured = std::max(1, CellHeight(cell, device));
    int size = std::max(1, cell * cell / measured);
    while (size > 1 && CellHeight(size, device) > cell)
        --size;
    while (CellHeight(size + 1, device) <= cell)
        ++size;
    return ReportFontOfSize(size);
}

namespace {

// Printed texts break lines at line feeds only; stored texts carry CR LF.
QString DrawnText(const std::string& text)
{
    QString drawn = QString::fromStdString(text);
    drawn.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    drawn.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return drawn;
}

int TextHeight(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, kMeasureExtent, kMeasureExtent), Qt::AlignLeft | Qt::AlignTop, text)
        .height();
}

int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int AlignmentOf(int drawFormat)
{
    if (drawFormat & ReportDrawFormat::Right)
        return Qt::AlignRight;
    if (drawFormat & ReportDrawFormat::Center)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// The width a left-aligned cell has before the next column, less a blank that keeps the
// two apart; the last cell has the rest of the line.
int CellRoom(const QPainter& dc, const std::vector<int>& positions, size_t column, int right)
{
    const int x = positions[column];
    if (column + 1 < positions.size() && positions[column + 1] > x)
        return positions[column + 1] - x - dc.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    return right - x;
}

// The painter's font, narrowed where the text is wider than the room, so that a heading
// prints whole without running into its neighbour.
QFont CondensedToFit(const QPainter& dc, const QString& text, int room)
{
    constexpr int kNarrowest = 50;
    constexpr int kWhole = 100;
    QFont font = dc.font();
    const int width = WidestLine(dc.fontMetrics(), text);
    if (room <= 0 || width <= room)
        return font;
    font.setStretch(std::max(kNarrowest, kWhole * room / width));
    return font;
}

// The leading lines of the text that fit the height whole.
QString LinesThatFit(const QFontMetrics& metrics, const QString& text, int height)
{
    if (TextHeight(metrics, text) <= height)
        return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && TextHeight(metrics, lines.join(QLatin1Char('\n'))) > height)
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// Draws inside the box; lines below its bottom are left out, so a row taller than the
// page is printed cut, and the box's sides clip the rest.
void DrawClipped(QPainter& dc, int left, int top, int right, int bottom, int alignment, const QString& text)
{
    if (right <= left || bottom <= top || text.isEmpty())
        return;
    const QString shown = LinesThatFit(dc.fontMetrics(), text, bottom - top);
    if (shown.isEmpty())
        return;
    dc.drawText(QRect(left, top, right - left, bottom - top), alignment | Qt::AlignTop, shown);
}

}  // namespace

int ReportLineHeight(const QPainter& dc)
{
    return TextHeight(dc.fontMetrics(), QStringLiteral("test"));
}

int ReportCharWidth(const QPainter& dc)
{
    // The average of the lower-case letters and the blank, weighted by how often they
    // occur in text: the measure the report columns were laid out in. The font's own
    // average over all its glyphs is about a third wider and pushes columns off the page.
    static constexpr std::array<int, 26> kLetterWeights{64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                                        56, 56, 17, 4,  49, 56, 71,  31, 10, 18, 3,  18, 2};
    constexpr int kBlankWeight = 166;
    constexpr int kWeightSum = 1000;
    const QFontMetricsF metrics(dc.font(), dc.device());
    double sum = kBlankWeight * metrics.horizontalAdvance(QLatin1Char(' '));
    for (size_t letter = 0; letter < kLetterWeights.size(); ++letter)
        sum += kLetterWeights[letter] * metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + letter)));
    return std::max(1, static_cast<int>(std::lround(sum / kWeightSum)));
}

int ReportTextHeight(const QPainter& dc, const std::string& text)
{
    return TextHeight(dc.fontMetrics(), DrawnText(text));
}

int ReportTextWidth(const QPainter& dc, const std::string& text)
{
    return WidestLine(dc.fontMetrics(), DrawnText(text));
}

QFont ReportFontToFit(const QPainter& dc, const std::string& text, int width)
{
    return CondensedToFit(dc, DrawnText(text), width);
}

QString CutReportText(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString mark = QStringLiteral("...");
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + mark) > width)
        cut.chop(1);
    if (metrics.horizontalAdvance(cut + mark) > width)
        return {};
    return cut + mark;
}

void DrawReportText(QPainter& dc, const ReportRect& box, int drawFormat, const std::string& text)
{
    DrawClipped(dc, box.left, box.top, box.right, box.bottom, AlignmentOf(drawFormat), DrawnText(text));
}

}  // namespace platform

namespace {

int ToHundredthsMm(double millimetres)
{
    return static_cast<int>(std::lround(millimetres * 100.0));
}

int ThousandthsInchToHundredthsMm(double inches)
{
    return platform::MulDiv(static_cast<int>(std::lround(inches * 1000.0)), 254, 100);
}

void ReadPageLayout(const QPageLayout& layout, MarginRect& margins, PaperSize& paper)
{
    const bool inches = layout.units() == QPageLayout::Inch;
    const QMarginsF sides = layout.margins(inches ? QPageLayout::Inch : QPageLayout::Millimeter);
    const QRectF full = layout.fullRect(inches ? QPageLayout::Inch : QPageLayout::Millimeter);
    const auto convert = [inches](double value) {
        return inches ? ThousandthsInchToHundredthsMm(value) : ToHundredthsMm(value);
    };
    margins.left = convert(sides.left());
    margins.top = convert(sides.top());
    margins.right = convert(sides.right());
    margins.bottom = convert(sides.bottom());
    paper.cx = convert(full.width());
    paper.cy = convert(full.height());
}

void PutMargins(QPrinter& printer, const MarginRect& margins)
{
    // The whole paper, so that the margins are measured from its edge and may be any size.
    printer.setFullPage(true);
    printer.setPageMargins(
        QMarginsF(margins.left / 100.0, margins.top / 100.0, margins.right / 100.0, margins.bottom / 100.0),
        QPageLayout::Millimeter);
}

}  // namespace

void PageSetupDialog(ReportPrinter& printer, int orientation, int colorMode, MarginRect& margins, PaperSize& paper,
                     bool show)
{
    MarginRect start = margins;
    if (start.left < 1 && start.top < 1 && start.right < 1 && start.bottom < 1)
        start = {kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};

    QPrinter& device = printer.Printer();
    printer.SetPrinterPaper(orientation, colorMode);
    PutMargins(device, start);
    if (show) {
        if (!platform::CurrentReportDialogs().ShowPageSetupDialog(device))
            return;
        // The dialog cannot lock the orientation, so the printout's own is put back.
        printer.SetPrinterPaper(orientation, colorMode);
    }
    MarginRect chosen;
    PaperSize chosenPaper;
    ReadPageLayout(device.pageLayout(), chosen, chosenPaper);
    margins = show ? chosen : start;
    paper = chosenPaper;
}

ReportRect MarginsToDevice(const platform::PrinterMetrics& metrics, int left, int top, int right, int bottom)
{
    using platform::MulDiv;
    constexpr int kHundredthsMmPerInchTimes100 = 254000;
    const int perInchX = metrics.dpiX * 100;
    const int perInchY = metrics.dpiY * 100;
    ReportRect rect;
    rect.left = MulDiv(left, perInchX, kHundredthsMmPerInchTimes100) - metrics.offsetX;
    rect.right = metrics.physicalWidth - metrics.offsetX - MulDiv(right, perInchX, kHundredthsMmPerInchTimes100);
    rect.top = MulDiv(top, perInchY, kHundredthsMmPerInchTimes100) - metrics.offsetY;
    rect.bottom =
        metrics.physicalHeight - metrics.offsetY - MulDiv(bottom, perInchY, kHundredthsMmPerInchTimes100);
    return rect;
}

int MarginsToDevice(QPainter& dc, ReportRect& pageRect, int left, int top, int right, int bottom)
{
    if (!dc.isActive() || !dc.device())
        return 0;
    pageRect = MarginsToDevice(platform::ReadPrinterMetrics(*dc.device()), left, top, right, bottom);
    dc.resetTransform();
    return 1;
}

namespace {

QFont HeaderFont(const QFont& bodyFont)
{
    QFont header = bodyFont;
    if (bodyFont.pixelSize() > 0)
        header.setPixelSize(bodyFont.pixelSize() * 4 / 3);
    else
        header.setPointSizeF(bodyFont.pointSizeF() * 4 / 3);
    header.setWeight(QFont::Bold);
    return header;
}

// The project path, or its root, "..." and the file name when the whole path would run
// into the centred title. Besides the width rule of old, the path is shortened wherever
// it would reach the title's left edge, so the two never print over each other.
QString HeaderPath(const QFontMetrics& metrics, int pageWidth, const QString& title)
{
    const ModelContext& context = GetModelContext();
    const std::string folder = context.GetProjectDir();
    const std::string file = context.GetProjectFile();
    const QString path = QString::fromStdString(folder + file);
    const int pathWidth = metrics.horizontalAdvance(path);
    const int titleWidth = metrics.horizontalAdvance(title);
    const bool widthRule = pageWidth / 2 - pathWidth / 2 < titleWidth;
    const bool reachesTitle = pathWidth > (pageWidth - titleWidth) / 2;
    if (!widthRule && !reachesTitle)
        return path;
    return QString::fromStdString(GetPathRoot(folder) + ".../" + file);
}

}  // namespace

void DrawReportPageHeader(QPainter& dc, int& page, ReportRect& rect, const std::string& title, const QFont& bodyFont)
{
    const QFont previousFont = dc.font();
    const QPen previousPen = dc.pen();
    dc.setFont(HeaderFont(bodyFont));

    const QString titleText = QString::fromStdString(title);
    const QString path = HeaderPath(dc.fontMetrics(), rect.Width(), titleText);
    const int lineHeight = platform::ReportLineHeight(dc);
    const int bottom = std::max(rect.bottom, rect.top + lineHeight);
    platform::DrawClipped(dc, rect.left, rect.top, rect.right, bottom, Qt::AlignLeft, path);
    platform::DrawClipped(dc, rect.left, rect.top, rect.right, bottom, Qt::AlignHCenter, titleText);
    std::string stamp;
    FormatNowDateTime(stamp);
    stamp += " / " + FormatResString(33169, {page});
    platform::DrawClipped(dc, rect.left, rect.top, rect.right, bottom, Qt::AlignRight, QString::fromStdString(stamp));
    ++page;

    rect.top += lineHeight;
    QPen rule(Qt::black);
    rule.setStyle(Qt::SolidLine);
    rule.setWidth(std::max(1, dc.device()->logicalDpiY() / 75));
    dc.setPen(rule);
    dc.drawLine(rect.left, rect.top, rect.right, rect.top);
    rect.top += lineHeight;

    dc.setPen(previousPen);
    dc.setFont(previousFont);
}

void NewReportPage(const ReportPrinter& printer, QPainter& dc, ReportRect& rect, const QFont& font,
                   const std::string& title, int& page)
{
    if (!dc.isActive())
        return;
    auto* device = dynamic_cast<QPagedPaintDevice*>(dc.device());
    if (!device || !device->newPage()) {
        MessageBoxById(15981, {page, title}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        // Ends the job with the pages it has, so no further row is drawn on a page that is not there.
        dc.end();
        return;
    }
    rect = printer.m_rcReportPage;
    dc.setFont(font);
    DrawReportPageHeader(dc, page, rect, title, font);
}

namespace {

struct PlacedCell {
    size_t column = 0;
    QString text;
};

// Each cell goes to its column from the first one on; cells beyond the last column join
// the last one, so nothing of the row is lost.
std::vector<PlacedCell> PlaceCells(const QString& cells, size_t columnCount, size_t firstColumn)
{
    std::vector<PlacedCell> placed;
    const QStringList parts = cells.split(QLatin1Char('\t'));
    const size_t last = columnCount - 1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const size_t column = std::min(firstColumn + static_cast<size_t>(i), last);
        if (!placed.empty() && placed.back().column == column && column == last &&
            firstColumn + static_cast<size_t>(i) > last)
            placed.back().text += QLatin1Char(' ') + parts[i];
        else
            placed.push_back({column, parts[i]});
    }
    return placed;
}

// The width a left-aligned cell may fill: up to a blank before the next cell that holds
// text, or to the right edge.
int ReachOfCell(const QPainter& dc, const std::vector<int>& positions, const std::vector<PlacedCell>& placed,
                size_t index, int right)
{
    const int x = positions[placed[index].column];
    for (size_t next = index + 1; next < placed.size(); ++next) {
        const int start = positions[placed[next].column];
        if (!placed[next].text.isEmpty() && start > x)
            return start - x - dc.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    }
    return right - x;
}

}  // namespace

void PrintTableLine(QPainter& dc, ReportRect& rect, const std::vector<int>& columns, const std::string& text,
                    int spacing, bool underline, bool noTitle, int drawFormat, int firstColumn, bool bold)
{
    const QFont previousFont = dc.font();
    if (bold) {
        QFont extraBold = previousFont;
        extraBold.setWeight(QFont::ExtraBold);
        dc.setFont(extraBold);
    }
    const int lineHeight = platform::ReportLineHeight(dc);
    const QString row = platform::DrawnText(text);
    ReportRect draw = rect;
    rect.top += platform::TextHeight(dc.fontMetrics(), row);

    QString cells = row;
    const qsizetype lineFeed = row.indexOf(QLatin1Char('\n'));
    if (lineFeed >= 0) {
        cells = row.mid(lineFeed + 1);
        if (!noTitle) {
            platform::DrawClipped(dc, draw.left, draw.top, draw.right, draw.bottom, platform::AlignmentOf(drawFormat),
                                  row.left(lineFeed));
            draw.top += lineHeight;
        }
    }

    const std::vector<int> positions = columns.empty() ? std::vector<int>{rect.left} : columns;
    const size_t first = static_cast<size_t>(std::max(firstColumn, 0));
    const std::vector<PlacedCell> placed = PlaceCells(cells, positions.size(), first);
    for (size_t index = 0; index < placed.size(); ++index) {
        const PlacedCell& cell = placed[index];
        const int x = positions[cell.column];
        if (drawFormat != 0) {
            platform::DrawClipped(dc, draw.left, draw.top, x, draw.bottom, Qt::AlignRight, cell.text);
            continue;
        }
        const QFont cellFont = dc.font();
        dc.setFont(platform::CondensedToFit(dc, cell.text, platform::CellRoom(dc, positions, cell.column, draw.right)));
        // What does not fit even narrowed may run on over empty cells, but is cut before the
        // next cell that holds text, so that it never runs into it.
        const int reach = ReachOfCell(dc, positions, placed, index, draw.right);
        if (reach > 0) {
            QStringList lines = cell.text.split(QLatin1Char('\n'));
            for (QString& line : lines)
                line = platform::CutReportText(dc.fontMetrics(), line, reach);
            platform::DrawClipped(dc, x, draw.top, x + reach, draw.bottom, Qt::AlignLeft, lines.join(QLatin1Char('\n')));
        } else {
            platform::DrawClipped(dc, x, draw.top, draw.right, draw.bottom, Qt::AlignLeft, cell.text);
        }
        dc.setFont(cellFont);
    }

    if (underline && rect.top <= rect.bottom)
        dc.drawLine(rect.left, rect.top, rect.right, rect.top);
    rect.top += spacing * lineHeight / 10;
    dc.setFont(previousFont);
}

namespace {

QString FromCodePoints(const std::u32string& points, size_t begin, size_t end)
{
    return QString::fromUcs4(points.data() + begin, static_cast<qsizetype>(end - begin));
}

// The number of characters from begin on whose lines all fit the width; the widest line
// grows with every character, so the count is found by halving.
size_t FittingLength(const QFontMetrics& metrics, const std::u32string& points, size_t begin, int width)
{
    size_t low = 0;
    size_t high = points.size() - begin;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (platform::WidestLine(metrics, FromCodePoints(points, begin, begin + middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

}  // namespace

void FitTextToWidth(QPainter& dc, std::string& text, int width)
{
    const QFontMetrics metrics = dc.fontMetrics();
    const QString drawn = platform::DrawnText(text);
    if (platform::WidestLine(metrics, drawn) <= width)
        return;

    const std::u32string points = drawn.toStdU32String();
    QString fitted;
    size_t begin = 0;
    while (platform::WidestLine(metrics, FromCodePoints(points, begin, points.size())) > width) {
        const size_t fitting = FittingLength(metrics, points, begin, width);
        // Nothing would be left before the mark: the rest stays as it is and is cut when drawn.
        if (fitting <= static_cast<size_t>(kBreakMarkLength))
            break;
        const size_t kept = fitting - kBreakMarkLength;
        fitted += FromCodePoints(points, begin, begin + kept) + kBreakMark;
        begin += kept;
    }
    fitted += FromCodePoints(points, begin, points.size());
    text = fitted.toStdString();
}

bool PrintLandscapeReport(platform::ReportPrinter& printer, const std::string& documentName,
                          const std::function<void(QPainter&)>& draw)
{
    return printer.RunPrintJob(documentName, platform::PaperOrientation::Landscape,
                               platform::PrintColorMode::Monochrome, draw);
}

void LandscapeReportPageSetup(platform::ReportPrinter& printer)
{
    PageSetupDialog(printer, platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome,
                    printer.Margins(), printer.Paper(), true);
}
