#pragma once

#include <functional>

#include <QDialog>

#include "designer/model/StateVfObject.h"

class QComboBox;
class QPushButton;

// The attributes a state attribute dialog can copy, one bit each, in label order.
namespace StateAttribute {
inline constexpr unsigned Font = 0x1;
inline constexpr unsigned FontSize = 0x2;
inline constexpr unsigned Alignment = 0x4;
inline constexpr unsigned ForeColor = 0x8;
inline constexpr unsigned Option1 = 0x10;
inline constexpr unsigned BackColor = 0x20;
inline constexpr unsigned Option2 = 0x40;
inline constexpr unsigned Transparent = 0x80;
inline constexpr unsigned Value = 0x100;
inline constexpr unsigned Picture = 0x200;
inline constexpr unsigned Transparency = 0x400;
inline constexpr int kCount = 11;
}  // namespace StateAttribute

// Copies the fields of one attribute from the source state to the target: font number
// (bitmap states: transparency flag) for bits 1 and 1024, font size (picture width),
// alignment (picture height), foreground colour (picture time stamp), option 1,
// background colour (transparent colour), option 2, transparent background, value (text
// number), and for bit 512 the picture name with its width and height. Other bits copy
// nothing.
void CopyStateAttribute(unsigned attribute, const CStateVfObject& source, CStateVfObject& target);

// The state attribute dialog of the text and bitmap pages: a modeless window that copies
// one chosen attribute of the current state into every state of the object. It deletes
// itself when closed and tells its owner page first.
class CCategorySelDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCategorySelDlg(QWidget* owner);

    // Builds the window (modeless, deleted on close), fills the list with the labels
    // (texts 702 to 712) of the attributes the mask offers, in bit order, and shows it.
    bool Create();

    // Copies the selected attribute from the current state into every state of the list
    // (the current one included); nothing without a selection, a list or a current state.
    void OnApply();

    // 1 the bitmap page, else the text page; passed to the close notification.
    int m_nOwnerKind = 0;
    // The attributes offered (StateAttribute bits).
    unsigned m_nMask = 0;
    StateList* m_pStates = nullptr;
    const CStateVfObject* m_pCurrentState = nullptr;
    // The owner page's close notification: it drops its pointer to the dialog.
    std::function<void(int ownerKind)> m_onClose;

    QComboBox* AttributeList() const { return m_combo; }
    QPushButton* ApplyButton() const { return m_apply; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillAttributes();
    void UpdateApplyButton();
    void NotifyOwner();

    QComboBox* m_combo = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_bOwnerTold = false;
};
