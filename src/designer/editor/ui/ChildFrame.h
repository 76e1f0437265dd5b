#pragma once

#include <functional>

#include <QMdiSubWindow>

class CVantrelDoc;
class MaskViewWidget;

// The frame of one mask window: it opens at the zoomed mask's size when the screen has room,
// never grows beyond the zoomed mask while it is not maximised, shows the icon of the mask
// mode, and asks before a modified mask is closed.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    static constexpr int kDefaultIcon = 128;

    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;

    // The view of the frame; the frame owns it.
    void SetView(MaskViewWidget* view);
    MaskViewWidget* View() const { return m_view; }
    // The view goes before its document does.
    void DestroyView();

    // The size a new window takes: the zoomed mask and 80 around it in each direction the
    // screen holds it with 130 to spare; the proposed size in the others.
    static QSize InitialSize(int maskWidth, int maskHeight, double zoom, const QSize& screen, const QSize& proposed);
    void ApplyInitialSize(const QSize& proposed);
    // The largest size while not maximised: the zoomed mask with 40 and 60 (at least the
    // frame's own border) around it.
    QSize MaximumFrameSize() const;
    void UpdateSizeLimit();

    // Shows the icon of that number (128, 302 or 304) unless it is already shown.
    bool SetFrameIcon(int iconId);
    int FrameIcon() const { return m_nIcon; }

    // Asked when the user closes the frame after the save question allowed it; the mask
    // windows close the document with its last frame. Without one the frame just closes.
    void SetCloseHandler(std::function<void(CChildFrame&)> handler) { m_closeHandler = std::move(handler); }
    // Closes without the save question (the document is being closed).
    void CloseWithoutQuestion();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // False when the user cancelled or the save failed.
    bool AskToSave();

    MaskViewWidget* m_view = nullptr;
    int m_nIcon = kDefaultIcon;
    bool m_iconShown = false;
    bool m_closingWithoutQuestion = false;
    std::function<void(CChildFrame&)> m_closeHandler;
};
