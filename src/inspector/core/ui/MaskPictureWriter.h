#pragma once

#include <functional>
#include <set>

#include <QObject>
#include <QString>

class QTimer;
class QWidget;

// Test hook: with TKV_MASK_PICTURES naming a folder, the window is drawn into
// "mask-<n>.png" there once mask n is on screen and drawn, so a test of the real program
// can see which mask shows and keep a picture of it. Each mask is written once per run.
class CMaskPictureWriter : public QObject {
public:
    // The number of the mask on screen with nothing left to draw, or -1.
    using ShownMask = std::function<int()>;

    CMaskPictureWriter(QWidget& window, QTimer& cycleTimer, QString folder, ShownMask shownMask);
    // A writer when the environment asks for one, else null.
    static CMaskPictureWriter* FromEnvironment(QWidget& window, QTimer& cycleTimer, ShownMask shownMask);

private:
    void AfterCycle();

    QWidget& m_window;
    QString m_folder;
    ShownMask m_shownMask;
    std::set<int> m_written;
};
