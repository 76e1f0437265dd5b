/*
 * Shows masks under three fixed roots and turns mouse clicks into requests for a popup or for
 * opening a mask. Items carry only a name; MaskEntryOf looks the entry up in the directory and
 * reports it through the target pointer before a signal goes out, so receivers already find the
 * new selection there.
 */
#include "designer/app/ui/MaskTreeCtrl.h"

#include <QMouseEvent>

#include <algorithm>

#include "designer/app/ui/ResText.h"
#include "designer/model/MaskData.h"
#include "platform/Charset.h"

namespace {
// Holds the undecoded name bytes, apart from the display text.
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kPopupGap = 3;
}  // namespace

CMaskTreeCtrl::CMaskTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("1006"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSortingEnabled(false);
    const unsigned rootTexts[] = {TextId(822), TextId(828), TextId(829)};
    for (size_t i = 0; i < m_roots.size(); ++i) {
        // text numbers: passed in
        m_roots[i] = new QTreeWidgetItem(this, QStringList(ResText(rootTexts[i])));
    }
}

int CMaskTreeCtrl::RootIndexOfMode(int mode)
{
    // Modes other than 0 and 1 share the last root, so 2, 7 and -1 all give 2.
    return mode == 0 ? 0 : mode == 1 ? 1 : 2;
}

bool CMaskTreeCtrl::IsRoot(const QTreeWidgetItem* item) const
{
    return item && std::find(m_roots.begin(), m_roots.end(), item) != m_roots.end();
}

std::string CMaskTreeCtrl::MaskNameOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kNameRole).toByteArray().toStdString() : std::string();
}

void CMaskTreeCtrl::SetMaskName(QTreeWidgetItem* item, const std::string& name)
{
    // The directory holds the name in the archive's code page; the item shows it decoded
    // and keeps the stored bytes for the lookup.
    item->setText(0, QString::fromStdString(platform::CodePageToUtf8(name, 1252)));
    item->setData(0, kNameRole, QByteArray::fromStdString(name));
}

CMaskData* CMaskTreeCtrl::MaskEntryOf(QTreeWidgetItem* item)
{
    if (!item)
        item = currentItem();
    // The first top-level item is a root and has no parent, so the lookup then yields nullptr.
    if (!item)
        item = topLevelItem(0);
    CMaskData* entry = nullptr;
    if (item && IsRoot(item->parent()) && m_masks)
        FindMaskByName(*m_masks, MaskNameOf(item), &entry);
    // Written even when nothing was found, so asking for a root clears an earlier selection.
    if (m_selectedMask)
        *m_selectedMask = entry;
    return entry;
}

void CMaskTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    // A right press on a mask never reaches the base class, so the item is made current here.
    setCurrentItem(item);
    if (!MaskEntryOf(item)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // Item rectangles are in viewport coordinates, hence the viewport does the mapping. A label
    // ending at 120 puts the popup at x 123.
    const QPoint local(visualItemRect(item).right() + kPopupGap, event->position().toPoint().y());
    emit PopupRequested(viewport()->mapToGlobal(local));
}

void CMaskTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    CMaskData* entry = MaskEntryOf(item);
    if (!entry) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    emit OpenMaskRequested(QByteArray::fromStdString(MaskNameOf(item)));
}
