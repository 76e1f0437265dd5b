#include "designer/app/ui/ResizableDlg.h"

#include <QHideEvent>
#include <QResizeEvent>
#include <QSizeGrip>
#include <cstdio>

#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/base/VantrelSettings.h"

namespace {

constexpr const char* kWidthEntry = "CX";
constexpr const char* kHeightEntry = "CY";

AnchorRect RectOf(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect QRectOf(const AnchorRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

CResizableDlg::CResizableDlg(int templateId, QWidget* parent) : QDialog(parent), m_nTemplateId(templateId)
{
    m_grip = new QSizeGrip(this);
    m_grip->setObjectName(QStringLiteral("sizeGrip"));
}

void CResizableDlg::AddAnchor(QWidget* control, unsigned flags)
{
    if (!control || flags == 0)
        return;
    Anchor anchor;
    anchor.control = control;
    anchor.flags = flags;
    // Controls registered after the first show are measured where they stand now.
    if (m_bShownOnce)
        MeasureAnchor(anchor);
    m_anchors.push_back(anchor);
}

void CResizableDlg::SetDefaultSize(int width, int height)
{
    m_defaultSize = QSize(width, height);
}

std::string CResizableDlg::GetProfileSection() const
{
    char section[16];
    std::snprintf(section, sizeof section, "%x", static_cast<unsigned>(m_nTemplateId));
    return section;
}

platform::Profile CResizableDlg::GetProfile() const
{
    return CVantrelApp::CurrentProfile();
}

void CResizableDlg::setVisible(bool visible)
{
    if (visible && !m_bShownOnce)
        OnFirstShow();
    QDialog::setVisible(visible);
}

void CResizableDlg::OnFirstShow()
{
    // The size the dialog was built with is its template size, and so its minimum.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    m_bShownOnce = true;
    m_minimumSize = size();
    m_lastSize = size();
    setMinimumSize(m_minimumSize);
    for (Anchor& anchor : m_anchors)
        MeasureAnchor(anchor);
    PlaceGrip();
    if (m_bKeepSize)
        RestoreSize();
}

void CResizableDlg::MeasureAnchor(Anchor& anchor) const
{
    if (!anchor.control)
        return;
    anchor.start = RectOf(anchor.control->geometry());
    anchor.dialogSize = size();
    anchor.measured = true;
}

void CResizableDlg::RestoreSize()
{
    const platform::Profile profile = GetProfile();
    const std::string section = GetProfileSection();
    const int width = profile.GetProfileInt(section, kWidthEntry, m_defaultSize.width());
    const int height = profile.GetProfileInt(section, kHeightEntry, m_defaultSize.height());
    if (width != 0 && height != 0)
        resize(width, height);
}

void CResizableDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_bShownOnce)
        return;
    if (event->size() != m_lastSize) {
        m_bResized = true;
        MoveAnchoredControls();
    }
    m_lastSize = event->size();
    PlaceGrip();
}

// Each control is placed from where it stood at its measured size by the whole change
// since, so halves do not lose a pixel at every small step of a drag.
void CResizableDlg::MoveAnchoredControls()
{
    for (const Anchor& anchor : m_anchors) {
        if (!anchor.control || !anchor.measured)
            continue;
        const int dx = width() - anchor.dialogSize.width();
        const int dy = height() - anchor.dialogSize.height();
        anchor.control->setGeometry(QRectOf(FollowDialogSize(anchor.start, anchor.flags, dx, dy)));
    }
}

void CResizableDlg::PlaceGrip()
{
    m_grip->setVisible(m_bShowGrip);
    if (!m_bShowGrip)
        return;
    const QSize gripSize = m_grip->sizeHint();
    m_grip->setGeometry(width() - gripSize.width(), height() - gripSize.height(), gripSize.width(),
                        gripSize.height());
    m_grip->raise();
}

void CResizableDlg::hideEvent(QHideEvent* event)
{
    // A minimised window is hidden by the window system; only a close stores the size.
    if (!event->spontaneous())
        StoreSize();
    QDialog::hideEvent(event);
}

// The size stored is the one resize() takes back, so a dialog never grows by its frame
// from one run to the next.
void CResizableDlg::StoreSize() const
{
    if (!m_bKeepSize || !m_bResized || m_lastSize.width() == 0 || m_lastSize.height() == 0)
        return;
    const platform::Profile profile = GetProfile();
    const std::string section = GetProfileSection();
    if (!profile.WriteProfileInt(section, kWidthEntry, m_lastSize.width()) ||
        !profile.WriteProfileInt(section, kHeightEntry, m_lastSize.height()))
        MessageBoxById(33091, section, platform::MessageStyle::Ok);
}
