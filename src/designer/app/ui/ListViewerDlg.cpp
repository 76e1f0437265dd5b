/*
 * Shows lines with tab stops in a list, or a Rich Text file in a read-only view, and prints the
 * lines. The caller sets the public members first; the first setVisible(true) then runs
 * OnInitDialog, which fills one of two views lying on the same spot, chosen by m_nMode. Printing
 * reads the rows of the list control rather than m_pLines, so the dialog must have been filled
 * before. The tab functions at the top measure the printed lines and turn dialog units into
 * pixels.
 */
#include "designer/app/ui/ListViewerDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "designer/app/EditStreams.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TabbedLineDelegate.h"
#include "designer/base/TextResources.h"
#include "designer/model/ReportPrinting.h"
#include "platform/Charset.h"
#include "platform/RtfReader.h"

// Stops must be in ascending order, since the first one right of x is taken. With a stop at 70 and
// a default tab of 40, text ending at 50 continues at 70, and text ending at 90 continues at (90 /
// 40 + 1) * 40 = 120. A stop exactly at x is passed over, so a tab moves forward even there.
std::vector<int> TabbedSegmentPositions(const QFontMetrics& metrics, const QStringList& segments,
                                        const std::vector<int>& stops, int defaultTab)
{
    std::vector<int> positions;
    int x = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            int next = -1;
            for (int stop : stops) {
                if (stop > x) {
                    next = stop;
                    break;
                }
            }
            if (next < 0) {
                // At least 1, because the width is a divisor below.
                const int tab = std::max(1, defaultTab);
                next = (x / tab + 1) * tab;
            }
            x = next;
        }
        positions.push_back(x);
        x += metrics.horizontalAdvance(segments[i]);
    }
    return positions;
}

// The last segment's start plus its own width. A line that ends in a tab has an empty last
// segment, so its width is the position that tab reaches.
int TabbedTextWidth(const QFontMetrics& metrics, const QString& line, const std::vector<int>& stops, int defaultTab)
{
    const QStringList segments = line.split(QLatin1Char('\t'));
    const std::vector<int> positions = TabbedSegmentPositions(metrics, segments, stops, defaultTab);
    return positions.empty() ? 0 : positions.back() + metrics.horizontalAdvance(segments.back());
}

int DialogBaseUnitX(const QFontMetrics& metrics)
{
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the width of a letter pair and rounds to the nearest pixel: 338 / 26 = 13, and (13 +
    // 1) / 2 = 7 for an average of 6.5. The result is never below 1.
    return std::max(1, (letters / 26 + 1) / 2);
}

namespace {

// Each run is decoded with its own charset, since one document can mix several. Only CR LF pairs
// are changed; a lone CR stays.
QString RunText(const platform::RtfRun& run)
{
    QString text = QString::fromStdString(platform::CharsetToUtf8(run.text, run.charset));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

CListViewerDlg::CListViewerDlg(QWidget* parent) : CResizableDlg(292, parent)
{
    setObjectName(QStringLiteral("292"));
    resize(460, 320);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1495"));
    // The stops are worked out when the delegate asks for them, because m_nTabStops is set only
    // after the constructor.
    m_list->setItemDelegate(new TabbedLineDelegate(
        [this](const QFontMetrics& metrics) {
            return TabLayout{TabStopPixels(), 8 * metrics.averageCharWidth()};
        },
        m_list));
    m_list->setGeometry(8, 8, 444, 266);
    m_richText = new QTextEdit(this);
    m_richText->setObjectName(QStringLiteral("1814"));
    m_richText->setReadOnly(true);
    m_richText->setGeometry(8, 8, 444, 266);
    m_extra = new QPushButton(this);
    m_extra->setObjectName(QStringLiteral("1890"));
    m_extra->setGeometry(128, 284, 100, 26);
    m_print = new QPushButton(ResText(41603), this);
    m_print->setObjectName(QStringLiteral("1265"));
    m_print->setGeometry(240, 284, 100, 26);
    m_close = new QPushButton(ResText(419), this);
    m_close->setObjectName(QStringLiteral("1"));
    m_close->setGeometry(352, 284, 100, 26);
    m_close->setDefault(true);
    // Otherwise either button would become the default while it has the focus, and Enter would
    // press it instead of Close.
    for (QPushButton* button : {m_extra, m_print})
        button->setAutoDefault(false);
    AddAnchor(m_list, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(m_richText, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    for (QPushButton* button : {m_print, m_close, m_extra})
        AddAnchor(button, AnchorFlag::MoveRight | AnchorFlag::MoveDown);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_print, &QPushButton::clicked, this, [this] { OnPrint(); });
    // This result differs from those of accept and reject, so the caller can tell which button
    // ended the dialog.
    connect(m_extra, &QPushButton::clicked, this, [this] { done(kExtraButtonResult); });
}

void CListViewerDlg::setVisible(bool visible)
{
    // Filling waits for the first show, when the caller has set the members. Hiding and showing
    // again does not refill; that takes a direct call of OnInitDialog.
    if (visible && !m_bInitialised)
        OnInitDialog();
    CResizableDlg::setVisible(visible);
}

std::vector<int> CListViewerDlg::TabStopPixels() const
{
    const int unit = DialogBaseUnitX(QFontMetrics(m_list->font()));
    std::vector<int> stops;
    // Dialog units are quarters of the base unit: with a unit of 6 pixels, a stop of 70 lies at 70
    // * 6 / 4 = 105.
    for (int stop : m_nTabStops)
        stops.push_back(stop * unit / 4);
    return stops;
}

void CListViewerDlg::OnInitDialog()
{
    m_bInitialised = true;
    // Only three zeros bring in the defaults. In a set such as 70, 0, 0 the zeros stay;
    // TabbedSegmentPositions skips them, as 0 is never right of the text.
    if (m_nTabStops[0] == 0 && m_nTabStops[1] == 0 && m_nTabStops[2] == 0)
        m_nTabStops = {70, 100, 130};
    if (!m_strCaption.empty())
        setWindowTitle(QString::fromStdString(m_strCaption));
    // Both views are emptied, so a repeated call does not append to the old content.
    m_list->clear();
    m_richText->clear();
    if (m_nMode == 1) {
        m_list->hide();
        m_richText->show();
        m_print->hide();
        LoadRichTextFile();
    } else {
        m_richText->hide();
        m_list->show();
        m_print->show();
        // Without lines the list stays empty.
        if (m_pLines)
            for (const std::string& line : *m_pLines)
                m_list->addItem(QString::fromStdString(line));
    }
    m_extra->setVisible(m_bExtraButton);
    if (m_bExtraButton)
        m_extra->setText(QString::fromStdString(m_strExtraCaption));
    if (!m_strOkCaption.empty())
        m_close->setText(QString::fromStdString(m_strOkCaption));
}

void CListViewerDlg::LoadRichTextFile()
{
    std::string bytes;
    // A file that cannot be read, or is no Rich Text, leaves the view empty.
    if (!StreamInFromFile(m_strFilePath, bytes))
        return;
    const platform::RtfReadResult read = platform::ReadRtf(bytes);
    if (!read.ok)
        return;
    QTextCursor cursor(m_richText->document());
    for (const platform::RtfRun& run : read.document.runs) {
        QTextCharFormat format;
        if (!run.fontFace.empty())
            format.setFontFamilies({QString::fromStdString(platform::CharsetToUtf8(run.fontFace, 0))});
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        cursor.insertText(RunText(run), format);
    }
    // Inserting leaves the end of the text behind, so the view is put back to the start for
    // reading.
    m_richText->moveCursor(QTextCursor::Start);
}

void CListViewerDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        event->accept();
        return;
    }
    CResizableDlg::keyPressEvent(event);
}

void CListViewerDlg::OnHelp()
{
    // With the default topic 900 the help context is 0x20000 + 900 = 131972.
    constexpr unsigned kHelpContext = 1;
    if (CVantrelApp* app = CVantrelApp::Get())
        app->WinHelp(HelpContext(), kHelpContext);
}

bool CListViewerDlg::OnPrint()
{
    if (m_nMode != 0)
        return false;
    platform::ReportPrinter* printer = m_pPrinter;
    // A printer set by the caller wins; the application's is the fallback, and without an
    // application nothing is printed.
    if (!printer) {
        CVantrelApp* app = CVantrelApp::Get();
        if (!app)
            return false;
        printer = &app->GetReportPrinter();
    }
    return printer->RunPrintJob(LoadResString(643), platform::PaperOrientation::Portrait,
                                platform::PrintColorMode::Monochrome,
                                [this, printer](QPainter& dc) { PrintLines(*printer, dc); });
}

void CListViewerDlg::PrintLines(platform::ReportPrinter& printer, QPainter& dc)
{
    const std::string title = LoadResString(643);
    const QFont font = platform::CreateReportFont(*dc.device());
    dc.setFont(font);
    const int lineHeight = platform::ReportLineHeight(dc);
    printer.StartReport(title);
    // A copy of the page area whose top moves down as lines are printed, so it is also the current
    // print position.
    platform::ReportRect rect = printer.m_rcReportPage;
    DrawReportPageHeader(dc, printer.m_nHeaderPage, rect, title, font);
    // The header is drawn with the same painter, so the list font is set again before anything is
    // measured.
    dc.setFont(font);
    const int defaultTab = 8 * platform::ReportCharWidth(dc);
    const std::vector<int> noStops;

    for (int i = 0; i < m_list->count() && dc.isActive(); ++i) {
        // An item can take two lines, its text and one continuation, so room for both is required
        // before it starts. At a line height of 20, less than 40 left means a new page.
        if (rect.bottom - rect.top < 2 * lineHeight) {
            NewReportPage(printer, dc, rect, font, title, printer.m_nHeaderPage);
            if (!dc.isActive())
                break;
        }
        QString line = m_list->item(i)->text();
        const bool startsWithTab = line.startsWith(QLatin1Char('\t'));
        QString overflow;
        // Characters move one at a time from the end of the line to the front of the overflow
        // until the line fits, so the break can fall inside a word.
        while (!line.isEmpty() && TabbedTextWidth(dc.fontMetrics(), line, noStops, defaultTab) > rect.Width()) {
            overflow.prepend(line.back());
            line.chop(1);
        }
        const QRect page(rect.left, rect.top, rect.Width(), rect.bottom - rect.top);
        dc.save();
        dc.setClipRect(page);
        DrawTabbedLine(dc, QRect(rect.left, rect.top, rect.Width(), lineHeight), line, noStops, defaultTab);
        rect.top += lineHeight;
        if (!overflow.isEmpty()) {
            // The continuation is indented one tab deeper than its item: two tabs when the item
            // itself starts with one, otherwise one.
            QString indented = (startsWithTab ? QStringLiteral("\t\t") : QStringLiteral("\t")) + overflow;
            // A rest still too long is cut at the right margin.
            while (indented.size() > 2 &&
                   TabbedTextWidth(dc.fontMetrics(), indented, noStops, defaultTab) > rect.Width())
                indented.chop(1);
            DrawTabbedLine(dc, QRect(rect.left, rect.top, rect.Width(), lineHeight), indented, noStops, defaultTab);
            rect.top += lineHeight;
        }
        dc.restore();
    }
}
