/*
 * Hosts the mask tree, fills it from a mask directory and keeps it at the size of the widget. The
 * tree writes the entry it looks up straight into this object's selected-mask pointer, so the two
 * share that state without a signal.
 */
#include "designer/app/ui/MaskTreeBar.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include <algorithm>

#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/model/MaskData.h"

CMaskTreeBar::CMaskTreeBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("274"));
    m_tree = new CMaskTreeCtrl(this);
    // No border of its own: the bar around it frames it.
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->SetSelectedMaskTarget(&m_pSelectedMask);
    m_bInitialised = true;
    resize(200, 200);
}

void CMaskTreeBar::ClearTree()
{
    // The commands act on this entry, so it must not outlast the tree contents it came from.
    m_pSelectedMask = nullptr;
    for (int root = 0; root < 3; ++root)
        qDeleteAll(m_tree->Root(root)->takeChildren());
}

int CMaskTreeBar::FillTree(const MaskList& masks)
{
    ClearTree();
    // The tree keeps this address for later lookups, so the directory has to outlive its use
    // there.
    m_tree->SetMaskDirectory(&masks);
    int count = 0;
    for (const auto& entry : masks) {
        auto* item = new QTreeWidgetItem(m_tree->Root(CMaskTreeCtrl::RootIndexOfMode(entry->m_mode)));
        CMaskTreeCtrl::SetMaskName(item, entry->m_fileName);
        ++count;
    }
    for (int root = 0; root < 3; ++root) {
        // Takes the items out, sorts them and puts them back. The sort is stable: "b", "A", "a"
        // becomes "A", "a", "b".
        QList<QTreeWidgetItem*> children = m_tree->Root(root)->takeChildren();
        std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
        });
        m_tree->Root(root)->addChildren(children);
    }
    update();
    return count;
}

void CMaskTreeBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Guards against a resize before the tree exists.
    if (m_bInitialised)
        m_tree->setGeometry(rect());
}

void CMaskTreeBar::keyPressEvent(QKeyEvent* event)
{
    // The embedded overview never closes itself.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key keeps Qt from passing it on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
