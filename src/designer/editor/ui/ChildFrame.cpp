/*
 * Frames one mask view as an MDI sub-window and ties its size and its closing to that mask. The
 * initial size and the size limit both start from the mask's size times the zoom. Closing goes
 * through closeEvent, which may ask about saving, tells the close handler and then destroys the
 * view, so the sizing and closing code has to cope with a frame that has no view.
 */
#include "designer/editor/ui/ChildFrame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "designer/base/TextResources.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskFrameIcons.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "platform/MessageSink.h"

namespace {

// What a mask frame may add to the zoomed mask, and what a new one gets around it.
const QSize kFrameAllowance(40, 60);
constexpr int kNewFrameMargin = 80;
constexpr int kScreenSpare = 130;

}  // namespace

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(MaskFrameIcon(kDefaultIcon));
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::SetView(MaskViewWidget* view)
{
    m_view = view;
    setWidget(view);
}

// The member is cleared and the widget detached before the delete, so nothing called on the way
// reaches a dying view through m_view.
void CChildFrame::DestroyView()
{
    if (!m_view)
        return;
    MaskViewWidget* view = m_view;
    m_view = nullptr;
    setWidget(nullptr);
    delete view;
}

// Width and height are decided separately. A 400 x 300 mask at zoom 1.5 needs 600 x 450; on a 1920
// x 560 screen the width becomes 680, but 560 is less than 450 + 130, so the proposed height
// stays.
QSize CChildFrame::InitialSize(int maskWidth, int maskHeight, double zoom, const QSize& screen, const QSize& proposed)
{
    const int width = static_cast<int>(maskWidth * zoom);
    const int height = static_cast<int>(maskHeight * zoom);
    QSize size = proposed;
    if (screen.width() >= width + kScreenSpare)
        size.setWidth(width + kNewFrameMargin);
    if (screen.height() >= height + kScreenSpare)
        size.setHeight(height + kNewFrameMargin);
    return size;
}

void CChildFrame::ApplyInitialSize(const QSize& proposed)
{
    if (!m_view)
        return;
    int width = 0;
    int height = 0;
    m_view->Document().GetMaskSize(&width, &height);
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without a screen the size is -1 x -1, which fails both comparisons and leaves the proposed
    // size.
    const QSize screenSize = shown ? shown->availableGeometry().size() : QSize();
    resize(InitialSize(width, height, m_view->View().Settings().zoom, screenSize, proposed));
}

QSize CChildFrame::MaximumFrameSize() const
{
    if (!m_view || m_view->View().MaskWidth() <= 0 || m_view->View().MaskHeight() <= 0)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const CVantrelView& view = m_view->View();
    const double zoom = view.Settings().zoom;
    const QSize mask(static_cast<int>(view.MaskWidth() * zoom), static_cast<int>(view.MaskHeight() * zoom));
    // Our frame's border may be wider than the allowance; the whole mask must still fit.
    const int viewBorder = 2 * m_view->frameWidth();
    const QSize border = size() - contentsRect().size() + QSize(viewBorder, viewBorder);
    // The larger value counts in each direction: a border of 48 x 50 adds 48 x 60 to the mask.
    return mask + kFrameAllowance.expandedTo(border);
}

void CChildFrame::UpdateSizeLimit()
{
    if (isMaximized() || !m_view)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        setMaximumSize(MaximumFrameSize());
}

bool CChildFrame::SetFrameIcon(int iconId)
{
    if (iconId == m_nIcon && m_iconShown)
        return true;
    setWindowIcon(MaskFrameIcon(iconId));
    m_nIcon = iconId;
    m_iconShown = true;
    return true;
}

void CChildFrame::CloseWithoutQuestion()
{
    // Must be set before close(), which runs closeEvent at once; the flag skips the close handler
    // as well as the question.
    m_closingWithoutQuestion = true;
    close();
}

bool CChildFrame::AskToSave()
{
    CVantrelDoc& document = m_view->Document();
    if (!document.NeedsSaveQuestion())
        return true;
    std::string name = document.GetMaskFileName();
    if (name.empty())
        name = document.GetPathName();
    using namespace platform::MessageStyle;
    const int answer = MessageBoxById(444, name, YesNoCancel | IconQuestion);
    if (answer == platform::MessageResult::No)
        return true;
    // Any answer but Yes or No, such as Cancel, keeps the window open.
    if (answer != platform::MessageResult::Yes)
        return false;
    // A failed save keeps the window, and the mask in it, open.
    return document.DoSaveMask(std::string(), true, true);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closingWithoutQuestion && m_view && !AskToSave()) {
        event->ignore();
        return;
    }
    // The handler runs while the view still exists.
    if (!m_closingWithoutQuestion && m_closeHandler)
        m_closeHandler(*this);
    DestroyView();
    QMdiSubWindow::closeEvent(event);
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        UpdateSizeLimit();
}
