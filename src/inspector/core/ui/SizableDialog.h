#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QSize>

// The inspector's base of modal dialogs the user may drag larger. It shows a size grip,
// never lets the dialog shrink below the size it first showed at, moves and stretches the
// registered controls by their anchor flags whenever the dialog's size changes, and keeps
// the size the user left in the profile ("Settings", "DialogSizeX" and "DialogSizeY", one
// pair for every dialog of this kind), so the next opening comes up at that size. The
// sizes kept are those of the dialog's client area, which can be set back exactly.
class CSizableDialog : public QDialog {
    Q_OBJECT

public:
    // Anchor flags: how a control follows a change of the dialog's width (dx) and
    // height (dy).
    enum Anchor : uint16_t {
        MoveRight = 0x01,           // moves right by dx
        MoveDown = 0x02,            // moves down by dy
        StretchRight = 0x04,        // right edge += dx
        StretchDown = 0x08,         // bottom edge += dy
        StretchHalfDown = 0x10,     // bottom edge += dy/2 (with MoveDown also moves by dy/2)
        StretchHalfRight = 0x20,    // right edge += dx/2 (with MoveRight also moves by dx/2)
        MoveHalfRight = 0x40,       // moves right by dx/2
        MoveHalfDown = 0x80,        // moves down by dy/2
    };

    CSizableDialog(QWidget* parent, bool keepSize, bool sizeGrip);

    // Registers a control with its flags (cut to 16 bits); flags of 0 register nothing. A
    // control registered twice moves once per entry.
    void AddAnchor(QWidget* control, uint32_t flags);
    // The rectangle of a control after a change by dx and dy under the flags.
    static QRect AnchoredRect(const QRect& rect, uint16_t flags, int dx, int dy);

    // The profile's values.
    static constexpr char kSettingsKey[] = "Software\\Zembrix AG\\Vantrel Project Inspector\\Settings";
    static constexpr char kSizeX[] = "DialogSizeX";
    static constexpr char kSizeY[] = "DialogSizeY";

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RestoreSize();
    void StoreSize();

    std::vector<std::pair<QPointer<QWidget>, uint16_t>> m_anchors;
    bool m_keepSize = false;
    bool m_resized = false;
    bool m_shown = false;
    QSize m_last;
};
