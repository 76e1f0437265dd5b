/*
 * Lets controls follow a dialog's size and carries that size from one opening to the next. Each
 * resize event is turned into a difference from m_last and applied to the controls' present
 * geometry, so positions build up from event to event and every size change has to pass through
 * resizeEvent once. The first show fixes the minimum size and then restores the stored one, whose
 * own resize moves the controls by the same path. Closing through done writes the last size seen.
 */
#include "inspector/core/ui/SizableDialog.h"

#include <algorithm>

#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include "platform/RegistryKey.h"

CSizableDialog::CSizableDialog(QWidget* parent, bool keepSize, bool sizeGrip)
    : QDialog(parent), m_keepSize(keepSize)
{
    setSizeGripEnabled(sizeGrip);
}

void CSizableDialog::AddAnchor(QWidget* control, uint32_t flags)
{
    const auto anchor = static_cast<uint16_t>(flags & 0xFFFF);
    if (anchor != 0 && control != nullptr)
        m_anchors.emplace_back(control, anchor);
}

QRect CSizableDialog::AnchoredRect(const QRect& rect, uint16_t flags, int dx, int dy)
{
    // The right and bottom edges are counted one past the last pixel, unlike QRect::right(), so
    // width is right minus left. On each axis the first matching branch wins: StretchRight
    // together with MoveRight only stretches. With left 10, width 100, dx 7 and StretchHalfRight |
    // MoveRight, left becomes 13 and right 116, a width of 103.
    int left = rect.left();
    int top = rect.top();
    int right = left + rect.width();
    int bottom = top + rect.height();
    // Halves are truncated toward zero, as C's division does.
    if (flags & StretchRight) {
        right += dx;
    } else if (flags & StretchHalfRight) {
        right += dx / 2;
        if (flags & MoveRight) {
            left += dx / 2;
            right += dx / 2;
        }
    } else if (flags & MoveHalfRight) {
        left += dx / 2;
        right += dx / 2;
    } else if (flags & MoveRight) {
        left += dx;
        right += dx;
    }
    if (flags & StretchDown) {
        bottom += dy;
    } else if (flags & StretchHalfDown) {
        bottom += dy / 2;
        if (flags & MoveDown) {
            top += dy / 2;
            bottom += dy / 2;
        }
    } else if (flags & MoveHalfDown) {
        top += dy / 2;
        bottom += dy / 2;
    } else if (flags & MoveDown) {
        top += dy;
        bottom += dy;
    }
    return QRect(left, top, right - left, bottom - top);
}

void CSizableDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Later shows return above; otherwise a dialog dragged larger and shown again could no longer
    // be made smaller.
    m_shown = true;
    // The size it first shows at is the smallest it may be dragged to.
    setMinimumSize(size());
    if (m_keepSize)
        RestoreSize();
}

void CSizableDialog::RestoreSize()
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser(), platform::KeyOpening::ExistingOnly);
    if (!key.Open(kSettingsKey))
        return;
    uint32_t storedY = 0;
    uint32_t storedX = 0;
    key.ReadDword(kSizeY, storedY, 0);
    key.ReadDword(kSizeX, storedX, 0);
    key.Close();
    int width = static_cast<int32_t>(storedX);
    int height = static_cast<int32_t>(storedY);
    if (const QScreen* shown = screen()) {
        width = std::min(width, shown->availableGeometry().width());
        height = std::min(height, shown->availableGeometry().height());
    }
    // The minimum is applied last and so wins over the screen's limit. A size with a zero or
    // negative part is ignored, and the dialog stays as it opened.
    if (width > 0 && height > 0)
        resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
}

void CSizableDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Leaving m_last alone while minimized makes the next difference count from the size before,
    // so the controls do not move.
    if (isMinimized())
        return;
    const QSize now = event->size();
    // The first size the dialog gets moves nothing.
    if (m_last.width() > 0) {
        const int dx = now.width() - m_last.width();
        const int dy = now.height() - m_last.height();
        if (dx != 0 || dy != 0)
            m_resized = true;
        // A QPointer turns null when its widget is deleted, so entries of destroyed controls are
        // skipped.
        for (const auto& [control, flags] : m_anchors)
            if (control != nullptr)
                control->setGeometry(AnchoredRect(control->geometry(), flags, dx, dy));
    }
    m_last = now;
}

void CSizableDialog::done(int result)
{
    // Accepting and rejecting both end in done, so a cancelled dialog keeps its size too.
    StoreSize();
    m_resized = false;
    QDialog::done(result);
}

void CSizableDialog::StoreSize()
{
    if (!m_keepSize || !m_resized || m_last.width() <= 0 || m_last.height() <= 0)
        return;
    CRegistryKey probe(platform::RegistryRoot::CurrentUser(), platform::KeyOpening::ExistingOnly);
    // If the key does not open, both stay 0 and match no size that passed the check above, so the
    // size is written.
    uint32_t storedX = 0;
    uint32_t storedY = 0;
    if (probe.Open(kSettingsKey)) {
        probe.ReadDword(kSizeX, storedX, 0);
        probe.ReadDword(kSizeY, storedY, 0);
        probe.Close();
    }
    // The size the dialog was opened at is not written again.
    if (static_cast<int32_t>(storedX) == m_last.width() && static_cast<int32_t>(storedY) == m_last.height())
        return;
    CRegistryKey key(platform::RegistryRoot::CurrentUser());
    if (!key.Open(kSettingsKey))
        return;
    key.WriteDword(kSizeX, static_cast<uint32_t>(m_last.width()));
    key.WriteDword(kSizeY, static_cast<uint32_t>(m_last.height()));
    key.Close();
}
