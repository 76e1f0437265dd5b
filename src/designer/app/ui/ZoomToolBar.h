#pragma once

#include <functional>

#include <QToolBar>

class CZoomComboBox;
class QAction;

// The toolbar of the mask view commands with the zoom combo. Docked at the left or right
// the combo gives way to the editor settings button.
class CZoomToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit CZoomToolBar(const QString& title, QWidget* parent = nullptr);

    // Puts the 19 buttons of the command actions in place (the combo at its slot), fills
    // the combo and shows the current zoom.
    void Create(const std::function<QAction*(int)>& actionOf, std::function<double()> getZoom,
                std::function<void(double)> setZoom);

    // Selects the entry that reads exactly the zoom x 100, cut to an integer, and "%";
    // none when no entry reads so.
    void ShowZoom();
    // The zoom text ShowZoom looks for.
    static QString ZoomText(double zoom);

    bool IsVertical() const { return m_bVertical; }
    CZoomComboBox* ComboBox() const { return m_combo; }
    QAction* EditorSettingsButton() const { return m_settingsButton; }

    void LayoutVertically(bool vertical);

private:
    CZoomComboBox* m_combo = nullptr;
    QAction* m_comboAction = nullptr;
    QAction* m_settingsButton = nullptr;
    std::function<double()> m_getZoom;
    bool m_bVertical = false;
};
