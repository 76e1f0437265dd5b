#pragma once

#include <QWidget>

#include "designer/model/ProjectMasks.h"

class CMaskData;
class CMaskTreeCtrl;

// The project overview that the overview bar hosts: the mask tree, and the mask entry
// selected in it, on which the frame's mask commands act.
class CMaskTreeBar : public QWidget {
    Q_OBJECT

public:
    explicit CMaskTreeBar(QWidget* parent = nullptr);

    // Deletes every mask item; the three roots stay.
    void ClearTree();
    // Lists every entry of the directory under the root of its mode, each root's masks
    // sorted by name without regard to case; returns the number of masks.
    int FillTree(const MaskList& masks);

    CMaskTreeCtrl* Tree() const { return m_tree; }
    CMaskData* SelectedMask() const { return m_pSelectedMask; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CMaskTreeCtrl* m_tree = nullptr;
    bool m_bInitialised = false;
    CMaskData* m_pSelectedMask = nullptr;
};
