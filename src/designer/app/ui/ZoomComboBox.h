#pragma once

#include <functional>

#include <QComboBox>
#include <QStringList>

// The zoom factor of the mask views as a list of percentages. Only a choice of the user
// sets the zoom; the list follows the zoom when the bar shows it (CZoomToolBar::ShowZoom).
class CZoomComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CZoomComboBox(QWidget* parent = nullptr);

    // Where a chosen zoom goes (the application's SetZoom).
    void SetZoomSetter(std::function<void(double)> setter) { m_setZoom = std::move(setter); }

    // The 16 entries, "20%" to "500%".
    static QStringList ZoomTexts();
    // A decimal number followed by at least one more character gives number / 100.
    static bool ParseZoomText(const QString& text, double* zoom);

    // Reads the selected entry and sets the zoom from it.
    void OnSelChange();

private:
    std::function<void(double)> m_setZoom;
};
