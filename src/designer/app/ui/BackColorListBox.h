#pragma once

#include <QColor>
#include <QListWidget>

// A display-only list: clicks neither select nor focus it, and its background follows its
// own colour modes: 1 white, 2 pale grey (0xE1E1E1), any other value (0 included) light
// grey (0xC0C0C0). The owning dialog may set the mode before the list is first shown.
class CBackColorListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CBackColorListBox(QWidget* parent = nullptr);

    static QColor BackgroundOfMode(int colorMode);
    // The colour of the mode now, for a mode changed after the list was shown.
    void ApplyColorMode();

    int m_nColorMode = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
