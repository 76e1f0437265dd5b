#pragma once

#include <QDialog>

// The splash window: the program's picture in the middle of the screen, on top.
class CSplashDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSplashDlg(QWidget* parent = nullptr);

    // Shows the window for the given time, letting events through, then closes it.
    void ShowFor(int milliseconds);

    static QPixmap SplashPicture();
};
