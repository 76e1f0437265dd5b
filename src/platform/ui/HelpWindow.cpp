#include "platform/ui/HelpWindow.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace platform {

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 560;
// Room kept for the window manager's frame around the window.
constexpr int kFrameAllowance = 40;
// The gap between the asking window and the help beside it.
constexpr int kGap = 8;
// The narrowest the help gets to stand beside the asking window.
constexpr int kNarrowestBeside = 480;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Pages link to each other; links out of the help go to the desktop.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(kWidth, kHeight);
    // An open help window never keeps the program running after its main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
}

bool HelpWindow::Show(const std::string& path, const std::string& anchor)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable())
        return false;
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (!anchor.empty())
        url.setFragment(QString::fromStdString(anchor));
    m_browser->setSource(url);
    ShowTitle();
    QWidget* asking = AskingWindow();
    StandInFrontOf(asking);
    PlaceOnScreen(asking);
    show();
    raise();
    activateWindow();
    // The same page asked for again goes to its anchor, or its top, as well.
    if (!anchor.empty())
        m_browser->scrollToAnchor(QString::fromStdString(anchor));
    else
        m_browser->verticalScrollBar()->setValue(0);
    return true;
}

std::string HelpWindow::CurrentPage() const
{
    return m_browser->source().toLocalFile().toStdString();
}

std::string HelpWindow::CurrentAnchor() const
{
    return m_browser->source().fragment().toStdString();
}

void HelpWindow::ShowTitle()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(m_browser->source().toLocalFile()).fileName() : title);
}

QWidget* HelpWindow::AskingWindow() const
{
    QWidget* asking = QApplication::activeModalWidget();
    if (!asking)
        asking = QApplication::activeWindow();
    return asking && asking != this ? asking->window() : nullptr;
}

// A modal dialog blocks every window but its own; the help window stands over the dialog
// as one of its own, so the window manager keeps it in front and it takes clicks and keys.
// Without a modal dialog it is a window of its own that is raised.
void HelpWindow::StandInFrontOf(QWidget* asking)
{
    winId();
    QWindow* window = windowHandle();
    if (!window)
        return;
    QWindow* parent = asking && asking->isModal() ? asking->windowHandle() : nullptr;
    if (window->transientParent() != parent)
        window->setTransientParent(parent);
}

// A window that was not shown yet goes beside the asking window, or over its middle where
// there is no room beside it; a shown one stays where the user put it. Either way it ends
// up wholly inside the work area of the screen.
void HelpWindow::PlaceOnScreen(QWidget* asking)
{
    QScreen* screen = asking ? asking->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QSize size = isVisible() ? this->size() : QSize(kWidth, kHeight);
    size = size.boundedTo(QSize(area.width() - kFrameAllowance, area.height() - kFrameAllowance))
               .expandedTo(QSize(1, 1));
    QPoint position = pos();
    if (!isVisible()) {
        position = area.center() - QPoint(size.width() / 2, size.height() / 2);
        if (asking) {
            // Beside the asking window, right or left, narrower where that keeps its
            // buttons in sight; over its middle when neither side has room enough.
            const QRect beside = asking->frameGeometry();
            const int rightRoom = area.right() - beside.right() - kGap - kFrameAllowance / 2;
            const int leftRoom = beside.left() - area.left() - kGap - kFrameAllowance / 2;
            const int room = std::max(rightRoom, leftRoom);
            if (room >= std::min(size.width(), kNarrowestBeside)) {
                size.setWidth(std::min(size.width(), room));
                position = rightRoom >= size.width() ? QPoint(beside.right() + kGap, beside.top())
                                                     : QPoint(beside.left() - kGap - size.width(), beside.top());
            } else {
                position = beside.center() - QPoint(size.width() / 2, size.height() / 2);
            }
        }
    }
    const int maxX = area.right() - kFrameAllowance / 2 - size.width();
    const int maxY = area.bottom() - kFrameAllowance - size.height();
    position.setX(std::max(area.left(), std::min(position.x(), maxX)));
    position.setY(std::max(area.top(), std::min(position.y(), maxY)));
    resize(size);
    move(position);
}

}  // namespace platform
