#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "platform/Progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long operations: modeless, it disables the window that owns it
// while it exists, shows a bar, a percentage and a status line, and lets the user ask
// to cancel. Every progress call first lets the waiting window events through, so the
// program stays alive while the one thread works. Core code drives it as a
// platform::Progress.
class CWorkProgressDlg : public QDialog, public platform::Progress {
    Q_OBJECT

public:
    // captionId 0 means 362; a caption text, when given, is the title instead.
    explicit CWorkProgressDlg(int captionId = 0, const QString& captionText = QString());
    ~CWorkProgressDlg() override;

    // Disables the owner (the window of parent, or the main window) when it is enabled,
    // and shows the window. False when it cannot be shown; the owner is then as before.
    bool Create(QWidget* parent);
    // Enables the owner again when this window disabled it, and closes the window.
    void DestroyWindow();
    bool IsCreated() const { return m_bCreated; }

    // Mode 0 only adds the text to the status log, 1 only shows it in the status line,
    // any other does both. Without a log nothing is added.
    void SetStatusText(const QString& text, int mode);
    void SetRange(int low, int high) override;
    // These let the waiting events through first and return the previous position.
    int SetPos(int position);
    int OffsetPos(int delta);
    void SetStep(int step) override;
    int StepIt();
    // True once after each press of Cancel (or Escape, or the close box).
    bool CheckCancel() override;

    // True while any progress window exists: the main window and the project commands
    // must not run then, as an operation holds the project.
    static bool IsAnyActive();

    // When set, status texts are added to it.
    std::vector<std::string>* m_pStatusLog = nullptr;

    int GetLow() const { return m_nLow; }
    int GetHigh() const { return m_nHigh; }
    int GetStep() const { return m_nStep; }
    int GetPos() const { return m_nPos; }
    QString GetPercentText() const;
    QString GetStatusLine() const;
    QWidget* GetOwner() const { return m_owner; }

public slots:
    // Cancel and Escape: the request is noted and the window stays.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // F1 opens the help contents.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetPosition(int position) override { SetPos(position); }
    void Step() override { StepIt(); }
    // The platform numbering: 0 status line, 1 log, 2 both.
    void SetStatusText(const std::string& text, int mode) override;

    static void PumpEvents();
    int MoveBar(int position);
    void ShowPercent(int position);
    QWidget* FindOwner(QWidget* parent) const;

    int m_nCaptionId;
    int m_nLow = 0;
    int m_nHigh = 100;
    int m_nStep = 10;
    int m_nPos = 0;
    QString m_strCaption;
    bool m_bCancel = false;
    bool m_bOwnerDisabled = false;
    bool m_bCreated = false;
    QPointer<QWidget> m_owner;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QLabel* m_status;
    QPushButton* m_cancel;

    static int s_nActive;
};
