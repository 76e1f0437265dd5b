/*
 * Builds the zoom toolbar from a table of command numbers, in which 0 stands for a separator and
 * one slot takes the combo plus the settings action. Both are added at that slot, and the bar's
 * orientation decides which one is visible.
 */
#include "designer/app/ui/ZoomToolBar.h"

#include <cmath>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/ZoomComboBox.h"

namespace {
constexpr int kComboWidth = 58;
constexpr int kComboDropDownItems = 8;
}  // namespace

CZoomToolBar::CZoomToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent)
{
    setObjectName(QStringLiteral("ZoomToolBar"));
    connect(this, &QToolBar::orientationChanged, this,
            [this](Qt::Orientation orientation) { LayoutVertically(orientation == Qt::Vertical); });
}

void CZoomToolBar::Create(const std::function<QAction*(int)>& actionOf, std::function<double()> getZoom,
                          std::function<void(double)> setZoom)
{
    m_getZoom = std::move(getZoom);
    const std::vector<int>& buttons = ZoomToolBarButtons();
    for (size_t slot = 0; slot < buttons.size(); ++slot) {
        // The setter is moved into the combo here, which works because the slot number comes up
        // once in the loop.
        if (static_cast<int>(slot) == ZoomComboSlot) {
            m_combo = new CZoomComboBox(this);
            m_combo->setObjectName(QStringLiteral("316"));
            m_combo->setMinimumWidth(kComboWidth);
            m_combo->setMaxVisibleItems(kComboDropDownItems);
            m_combo->SetZoomSetter(std::move(setZoom));
            m_comboAction = addWidget(m_combo);
            m_settingsButton = actionOf(buttons[slot]);
            addAction(m_settingsButton);
        } else if (buttons[slot] == 0) {
            addSeparator();
        } else {
            addAction(actionOf(buttons[slot]));
        }
    }
    // Filling the list selects its first entry without calling the setter; ShowZoom below then
    // selects the real zoom.
    m_combo->addItems(CZoomComboBox::ZoomTexts());
    LayoutVertically(orientation() == Qt::Vertical);
    ShowZoom();
}

// Digits after the point are cut, not rounded: 1.259 gives "125%", which matches no entry and
// leaves the combo without a selection.
QString CZoomToolBar::ZoomText(double zoom)
{
    return QString::number(static_cast<int>(std::trunc(zoom * 100))) + QLatin1Char('%');
}

void CZoomToolBar::ShowZoom()
{
    if (!m_combo || !m_getZoom)
        return;
    m_combo->setCurrentIndex(m_combo->findText(ZoomText(m_getZoom()), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CZoomToolBar::LayoutVertically(bool vertical)
{
    m_bVertical = vertical;
    // A widget in a toolbar is shown and hidden through its action. Before Create both pointers
    // are null and only the flag is kept.
    if (m_comboAction)
        m_comboAction->setVisible(!vertical);
    // The button's command lives on this bar alone, so hiding the action hides nothing else.
    if (m_settingsButton)
        m_settingsButton->setVisible(vertical);
}
