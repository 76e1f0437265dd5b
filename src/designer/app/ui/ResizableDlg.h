#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <string>
#include <vector>

#include "designer/app/AnchorRules.h"
#include "designer/base/Profile.h"

class QSizeGrip;

// The base of the resizable dialogs: each registered control follows the dialog's size
// by its anchor flags (AnchorFlag), the size the dialog has when it is first shown is
// its minimum, a size grip sits in the lower right corner, and the last size is kept in
// the application's profile under the dialog's template id ("CX", "CY"). The controls
// that take part are placed by geometry, not by a layout.
class CResizableDlg : public QDialog {
    Q_OBJECT

public:
    CResizableDlg(int templateId, QWidget* parent = nullptr);

    // Registers a control; flags of 0 register nothing.
    void AddAnchor(QWidget* control, unsigned flags);
    // The size used when the profile has none.
    void SetDefaultSize(int width, int height);
    // The profile section: the template id in lower-case hexadecimal.
    virtual std::string GetProfileSection() const;
    int GetTemplateId() const { return m_nTemplateId; }

    void setVisible(bool visible) override;

    // Restore and store the size in the profile.
    bool m_bKeepSize = true;
    // Show the size grip.
    bool m_bShowGrip = true;

protected:
    // The profile the size is kept in: the application's while it lives.
    virtual platform::Profile GetProfile() const;

    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    bool m_bResized = false;

private:
    struct Anchor {
        QPointer<QWidget> control;
        unsigned flags = 0;
        // Where the control stood at the dialog size it is measured from.
        AnchorRect start;
        QSize dialogSize;
        bool measured = false;
    };

    void OnFirstShow();
    void MeasureAnchor(Anchor& anchor) const;
    void MoveAnchoredControls();
    void PlaceGrip();
    void RestoreSize();
    void StoreSize() const;

    int m_nTemplateId;
    QSize m_minimumSize;
    QSize m_lastSize;
    QSize m_defaultSize;
    bool m_bShownOnce = false;
    std::vector<Anchor> m_anchors;
    QSizeGrip* m_grip = nullptr;
};
