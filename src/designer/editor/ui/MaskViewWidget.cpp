/*
 * Hosts one mask view in a Qt scroll area and translates between the two. Qt events become calls
 * on the view, which the widget owns; the view answers through the MaskViewHost methods, which
 * repaint, scroll, keep the mouse, show popups or reach the clipboard. The scroll sizes, the
 * capture flag and the focus rectangle are kept here, so later paint, resize and focus events work
 * from what the view set last. Printing hands the same view a printer's painter instead of the
 * off-screen picture.
 */
#include "designer/editor/ui/MaskViewWidget.h"

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "designer/app/PictureImport.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/base/ReportDialogs.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/MaskViewPopup.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/ChildFrame.h"
#include "designer/editor/ui/MaskViewHooks.h"
#include "designer/editor/ui/ObjectGroupDlg.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/ValueTexts.h"
#include "platform/MessageSink.h"

namespace {

ClientPoint ClientOf(const QMouseEvent* event)
{
    // Mouse events of a scroll area come in viewport coordinates. toPoint rounds, so 10.6 becomes
    // 11.
    const QPoint point = event->position().toPoint();
    return {point.x(), point.y()};
}

QRect ToQRect(const ClientRect& rect)
{
    const ClientRect r = rect.Normalized();
    return {r.left, r.top, r.Width(), r.Height()};
}

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The application's printer set up for a mask: landscape in colour, on the stored paper
// inside the stored margins.
QPrinter& ApplicationPrinter()
{
    // The stored page is set up again on each request. Without an application, one default printer
    // is kept for the rest of the process.
    if (CVantrelApp* app = CVantrelApp::Get()) {
        platform::ReportPrinter& printer = app->GetReportPrinter();
        printer.PrepareStoredPage(platform::PaperOrientation::Landscape, platform::PrintColorMode::Color);
        return printer.Printer();
    }
    static QPrinter printer;
    return printer;
}

}  // namespace

// m_view is declared before the scroll sizes, the capture flag and the focus rectangle, so the
// view is built before these have their initial values. Its constructor may keep the host
// reference but must not rely on that state.
MaskViewWidget::MaskViewWidget(CVantrelDoc& document, MaskViewGroup& group, QWidget* parent)
    : QAbstractScrollArea(parent), m_view(std::make_unique<CVantrelView>(document, *this, &group))
{
    // The off-screen picture covers every pixel of what is repainted.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // Moves arrive without a button too: the tools change the cursor and keep the mouse.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(false);
}

// Defined here because unique_ptr needs the complete CVantrelView to delete it, and the header
// only declares that class.
MaskViewWidget::~MaskViewWidget() = default;

CVantrelDoc& MaskViewWidget::Document() const
{
    return m_view->GetDocument();
}

// ---- Painting ----

void MaskViewWidget::paintEvent(QPaintEvent* event)
{
    QPainter window(viewport());
    // Each rectangle of the region gets its own picture, so two small changes far apart do not
    // cost a repaint of everything between them.
    for (const QRect& area : event->region())
        PaintArea(window, area);
    // A box or a conversion inside the paint would paint again: they come right after it.
    if (m_view->HasPictureProblems() && !m_settleQueued) {
        // However many paints come before the event loop runs, only one call waits. The flag is
        // cleared before settling, so a paint during it can queue the next one. With this widget
        // as the timer's context, the call is dropped if the widget is destroyed first.
        m_settleQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_settleQueued = false;
            m_view->SettlePictureProblems();
        });
    }
}

void MaskViewWidget::PaintArea(QPainter& window, const QRect& area)
{
    if (area.isEmpty())
        return;
    // A new QImage has undefined pixels, so OnDraw must fill the whole area it is given.
    QImage picture(area.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    // The view draws in client coordinates: for an area starting at (100, 50), that point lands on
    // (0, 0) of the picture.
    painter.translate(-area.topLeft());
    // QRect's right() and bottom() are the last pixels inside, while ClientRect ends one past
    // them: an area 10 wide at 5 has right() 14 and is passed as 5 to 15.
    m_view->OnDraw(painter, ClientRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    // The dots invert what is already there, so they must come after the mask.
    DrawFocusRect(painter);
    painter.end();
    window.drawImage(area.topLeft(), picture);
}

void MaskViewWidget::DrawFocusRect(QPainter& painter) const
{
    if (m_focusRect.IsEmpty())
        return;
    // Inverted dots, as a focus rectangle is drawn, so it shows on every colour.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1);
    pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect r = ToQRect(m_focusRect);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

void MaskViewWidget::InvalidateClient(const ClientRect& rect)
{
    viewport()->update(ToQRect(rect));
}

void MaskViewWidget::InvalidateAll()
{
    viewport()->update();
}

void MaskViewWidget::UpdateNow()
{
    // Unlike update(), which queues and merges requests, repaint() paints before it returns.
    viewport()->repaint();
}

// The old place is repainted as well, since the old dots go away only when the mask is drawn again
// under them. An empty rectangle hides the focus rectangle.
void MaskViewWidget::ShowFocusRect(const ClientRect& rect)
{
    const QRect old = ToQRect(m_focusRect);
    m_focusRect = rect.Normalized();
    if (!old.isEmpty())
        viewport()->update(old);
    if (!m_focusRect.IsEmpty())
        viewport()->update(ToQRect(m_focusRect));
}

// ---- Scrolling ----

ClientPoint MaskViewWidget::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// setValue clamps to the current range, so larger scroll sizes must be set before a position that
// only they allow. A changed value comes back through scrollContentsBy.
void MaskViewWidget::ScrollTo(const ClientPoint& position)
{
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

void MaskViewWidget::SetScrollSizes(int width, int height)
{
    m_scrollWidth = std::max(0, width);
    m_scrollHeight = std::max(0, height);
    UpdateScrollBars();
}

void MaskViewWidget::UpdateScrollBars()
{
    // A mask that fits the area without scroll bars needs none, whichever are shown now.
    const QSize whole = maximumViewportSize();
    // Measuring the viewport alone would let bars that are already shown take up space and so make
    // themselves necessary.
    const bool fits = m_scrollWidth <= whole.width() && m_scrollHeight <= whole.height();
    const QSize client = fits ? whole : viewport()->size();
    QScrollBar* horizontal = horizontalScrollBar();
    // The range is what does not fit: a mask 1000 wide in a client area 800 wide scrolls from 0 to
    // 200, with a page of 800 and a step of 80. The lower bounds of 1 keep the steps usable in a
    // tiny window.
    horizontal->setRange(0, std::max(0, m_scrollWidth - client.width()));
    horizontal->setPageStep(std::max(1, client.width()));
    horizontal->setSingleStep(std::max(1, client.width() / 10));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, m_scrollHeight - client.height()));
    vertical->setPageStep(std::max(1, client.height()));
    vertical->setSingleStep(std::max(1, client.height() / 10));
}

void MaskViewWidget::scrollContentsBy(int, int)
{
    // The whole area is repainted instead of shifting its pixels by the distance Qt passes.
    m_view->OnScrolled();
    viewport()->update();
}

void MaskViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges are brought up to date first, so the view finds scroll positions that are valid
    // for the new size.
    UpdateScrollBars();
    m_view->OnResized();
}

int MaskViewWidget::ClientWidth() const
{
    return viewport()->width();
}

int MaskViewWidget::ClientHeight() const
{
    return viewport()->height();
}

void MaskViewWidget::FitFrame(bool shrinkOnly)
{
    // Only a frame in its normal state is fitted; a widget whose direct parent is not an MDI frame
    // is left alone.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || frame->isMaximized() || frame->isMinimized())
        return;
    // The limit follows the zoomed mask first, so that it never stops the fit.
    if (auto* maskFrame = qobject_cast<CChildFrame*>(frame))
        maskFrame->UpdateSizeLimit();
    // What the frame and this area's own border add around the client area without
    // scroll bars; the frame may not have laid the area out yet.
    const int border = 2 * frameWidth();
    // For a frame of 500 by 500 with contents of 492 by 466 and a border of 1, the decoration is
    // 10 by 36, so a mask of 600 by 400 asks for 610 by 436.
    const QSize decoration = frame->size() - frame->contentsRect().size() + QSize(border, border);
    QSize fitted = decoration + QSize(m_scrollWidth, m_scrollHeight);
    if (shrinkOnly)
        fitted = fitted.boundedTo(frame->size());
    frame->resize(fitted);
}

// The available area leaves out space the desktop reserves, such as task bars. 0 means that there
// is no screen, here and in ScreenHeight.
int MaskViewWidget::ScreenWidth() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry().width() : 0;
}

int MaskViewWidget::ScreenHeight() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry().height() : 0;
}

// ---- Mouse, keys, menu and focus ----

void MaskViewWidget::SetCapture(bool capture)
{
    // No grab: the view keeps the mouse by this flag, and a lost focus ends it.
    m_capture = capture;
}

void MaskViewWidget::SetCursor(Qt::CursorShape shape)
{
    viewport()->setCursor(QCursor(shape));
}

void MaskViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // In an active window this delivers focusInEvent at once, so the view is activated before it
    // sees the press.
    setFocus(Qt::MouseFocusReason);
    m_view->OnLButtonDown(event->modifiers(), ClientOf(event));
}

void MaskViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_view->OnLButtonUp(event->modifiers(), ClientOf(event));
}

void MaskViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are passed on with or without a button; the view tells a drag from a hover by the
    // buttons.
    m_view->OnMouseMove(event->modifiers(), event->buttons(), ClientOf(event));
}

void MaskViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives as the double click alone.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt sends press, release, double click, release: the last release still reaches OnLButtonUp,
    // without a second OnLButtonDown before it.
    m_view->OnLButtonDblClk(event->modifiers(), ClientOf(event));
}

bool MaskViewWidget::event(QEvent* event)
{
    // Tab steps through the mask's objects before the focus could move on.
    if (event->type() == QEvent::KeyPress) {
        // The base class would use Tab to move the focus before keyPressEvent is called, so it is
        // caught here. Shift+Tab can arrive as Backtab or as Tab with Shift, and both go backward.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            m_view->OnTab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void MaskViewWidget::keyPressEvent(QKeyEvent* event)
{
    const bool taken = m_view->OnKeyDown(event->key(), std::max(1, event->count()), event->modifiers());
    // The keys never scroll the window, and the arrows never leave the view.
    if (taken || IsArrow(event->key()))
        event->accept();
    else
        event->ignore();
}

void MaskViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    // Releases of a held key's repeats never get here.
    const bool taken = m_view->OnKeyUp(event->key(), false, event->modifiers());
    // Key events arrive already accepted, so only a refusal needs a call; an ignored key goes on
    // to the parent widget.
    if (!taken && !IsArrow(event->key()))
        event->ignore();
}

void MaskViewWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse popup comes through the client area, in its coordinates.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QPoint point = event->pos();
        m_view->OnContextMenu(ClientPoint{point.x(), point.y()});
    } else {
        m_view->OnContextMenu(std::nullopt);
    }
}

void MaskViewWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_view->OnActivateView(true);
}

void MaskViewWidget::focusOutEvent(QFocusEvent* event)
{
    // m_capture is not cleared here: it stays set until SetCapture(false) is called.
    QAbstractScrollArea::focusOutEvent(event);
    // A menu of our own keeps the mouse with the view; anything else ends what it does.
    if (m_capture && event->reason() != Qt::PopupFocusReason)
        m_view->OnCaptureLost();
}

// ---- Status bar, boxes and sheets ----

void MaskViewWidget::ShowObjectStatus(const MaskRect& rect, int kind)
{
    // A negative kind turns the fifth argument false; 0 is already a valid kind.
    if (CVantrelApp* app = CVantrelApp::Get())
        app->ShowObjectStatus(rect.left, rect.top, rect.right, rect.bottom, kind >= 0, kind);
}

void MaskViewWidget::ShowMessage(const std::string& text, bool information)
{
    using namespace platform::MessageStyle;
    platform::ShowMessage(text, Ok | (information ? IconInformation : IconWarning));
}

void MaskViewWidget::OpenObject(CDrawObj& object)
{
    if (const auto& open = GetMaskViewHooks().openObject) {
        open(object, *m_view);
        return;
    }
    MessageBoxById(43301, GetObjectTypeText(object.m_nKind),
                   platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
}

void MaskViewWidget::ShowGroupList(int keepDisplayed, CDrawObj** picked)
{
    RunObjectGroupDialog(this, *m_view, keepDisplayed, picked);
}

void MaskViewWidget::ShowContextMenu(const ClientPoint& point)
{
    // The view gives client coordinates, while both the hook and QMenu::exec take global ones.
    const QPoint global = viewport()->mapToGlobal(QPoint(point.x, point.y));
    if (const auto& show = GetMaskViewHooks().showContextMenu) {
        show(*m_view, global);
        return;
    }
    // The popup runs the main frame's own mask commands, with their texts and enabling.
    const CVantrelApp* app = CVantrelApp::Get();
    auto* frame = app ? dynamic_cast<CMainFrame*>(app->GetFrame()) : nullptr;
    if (!frame)
        return;
    QMenu menu(this);
    // An id of 0 stands for a separator. It is only remembered, then added before the next command
    // the frame has, so none appears first, last or twice: 0, A, 0, 0, B, 0 gives A, a line, B.
    bool separate = false;
    bool any = false;
    for (int id : MaskViewPopupCommands()) {
        QAction* action = id == 0 ? nullptr : frame->Action(id);
        if (id == 0) {
            separate = any;
            continue;
        }
        if (!action)
            continue;
        if (separate)
            menu.addSeparator();
        // The menu does not take ownership: the action stays the frame's when this local menu is
        // destroyed.
        menu.addAction(action);
        separate = false;
        any = true;
    }
    // A frame without the mask commands has no popup to show.
    if (any)
        menu.exec(global);
}

// ---- Clipboard ----

bool MaskViewWidget::SetClipboardObjects(const std::vector<uint8_t>& bytes)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(ObjectClipboard::kCurrentFormat),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of data and drops what it held before. The bytes were copied
    // into the QByteArray, so the caller's vector may go.
    clipboard->setMimeData(data);
    return true;
}

// Both outputs are written only when true is returned. If the clipboard offers both formats, the
// first in the list wins and the version is 300.
bool MaskViewWidget::GetClipboardObjects(std::vector<uint8_t>* bytes, int* version) const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return false;
    // The newest format first.
    const std::pair<const char*, int> formats[] = {{ObjectClipboard::kCurrentFormat, 300},
                                                   {ObjectClipboard::kOldFormat, 140}};
    for (const auto& [format, formatVersion] : formats) {
        const QString type = QString::fromLatin1(format);
        if (!data->hasFormat(type))
            continue;
        const QByteArray held = data->data(type);
        bytes->assign(held.begin(), held.end());
        *version = formatVersion;
        return true;
    }
    return false;
}

bool MaskViewWidget::ClipboardHasObjects() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // Asks only for the format names, without fetching or checking the data, so it is cheap enough
    // for enabling commands.
    return data && (data->hasFormat(QString::fromLatin1(ObjectClipboard::kCurrentFormat)) ||
                    data->hasFormat(QString::fromLatin1(ObjectClipboard::kOldFormat)));
}

// ---- Printing ----

bool MaskViewWidget::PrintTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        MessageBoxById(43302, Document().GetMaskFileName(),
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    // The printable size inside the margins, in device pixels: 10 inches at 600 dots per inch are
    // 6000.
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    PrintOn(painter, MaskPrintPage{paper.width(), paper.height(), printer.resolution()});
    painter.end();
    return true;
}

// The painter must already be active, and the caller ends it. Without an application the footer's
// project path keeps its default. OnEndPrinting follows each OnPrint, so a view is never left in
// the middle of printing.
void MaskViewWidget::PrintOn(QPainter& painter, const MaskPrintPage& page)
{
    MaskPrintFooter footer;
    if (const CVantrelApp* app = CVantrelApp::Get())
        footer.projectPath = app->GetProjectDir() + app->GetProjectFile();
    FormatNowDateTime(footer.dateTime);
    footer.maskName = Document().GetMaskFileName();
    m_view->OnPrint(painter, page, footer);
    m_view->OnEndPrinting();
}

bool MaskViewWidget::Print(bool direct)
{
    QPrinter& printer = ApplicationPrinter();
    // A mask prints on one page: there are no pages to choose.
    if (!direct && !platform::CurrentReportDialogs().ShowPrintDialog(printer))
        return false;
    return PrintTo(printer);
}

void MaskViewWidget::Preview()
{
    QPrintPreviewDialog preview(&ApplicationPrinter(), this);
    // The signal comes each time the dialog needs the page drawn, so PrintTo may run several times
    // in one preview. The dialog works on the application's own printer, not on a copy.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}
