#pragma once

#include <array>
#include <string>

#include <QPoint>
#include <QTreeWidget>

#include "designer/model/ProjectMasks.h"

class CMaskData;

// The masks of the project under three roots by mask mode (0, 1, any other). A right
// click on a mask asks for the mask commands' popup; a double click on a mask asks to
// open it; on a root both do what a tree does.
class CMaskTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CMaskTreeCtrl(QWidget* parent = nullptr);

    // The root of mode 0, 1, or 2 for any other mode.
    QTreeWidgetItem* Root(int index) const { return m_roots[static_cast<size_t>(index)]; }
    static int RootIndexOfMode(int mode);

    // The mask directory the items are looked up in, and where the entry of a clicked
    // item is reported (nullptr for an item that is not a mask).
    void SetMaskDirectory(const MaskList* masks) { m_masks = masks; }
    void SetSelectedMaskTarget(CMaskData** selected) { m_selectedMask = selected; }

    // The mask entry of an item: without one the selected item, without a selection the
    // first; only a child of a root names a mask, found by its name in the directory. The
    // entry found (or none) is also reported to the selected-mask target.
    CMaskData* MaskEntryOf(QTreeWidgetItem* item);

    // The name of a mask item as the directory holds it.
    static std::string MaskNameOf(const QTreeWidgetItem* item);
    static void SetMaskName(QTreeWidgetItem* item, const std::string& name);

signals:
    // The point is global: at the item label's right edge + 3, at the click's height.
    void PopupRequested(const QPoint& globalPosition);
    void OpenMaskRequested(const QByteArray& maskName);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsRoot(const QTreeWidgetItem* item) const;

    std::array<QTreeWidgetItem*, 3> m_roots{};
    const MaskList* m_masks = nullptr;
    CMaskData** m_selectedMask = nullptr;
};
