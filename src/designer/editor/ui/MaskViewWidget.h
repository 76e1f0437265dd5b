#pragma once

#include <memory>

#include <QAbstractScrollArea>

#include "designer/editor/MaskViewHost.h"

class CVantrelDoc;
class CVantrelView;
class MaskViewGroup;
class QPainter;
class QPrinter;
struct MaskPrintPage;

// The window of one mask view: a scroll area that paints the view's mask through an
// off-screen picture of the part to repaint, and hands the view its mouse, keys, menu,
// focus, status bar, boxes and clipboard.
class MaskViewWidget : public QAbstractScrollArea, public MaskViewHost {
    Q_OBJECT

public:
    MaskViewWidget(CVantrelDoc& document, MaskViewGroup& group, QWidget* parent = nullptr);
    ~MaskViewWidget() override;

    CVantrelView& View() const { return *m_view; }
    CVantrelDoc& Document() const;
    ClientRect FocusRect() const { return m_focusRect; }

    // The print commands: File Print (a dialog first) and Print Direct (the application's
    // printer as it is set); false when nothing was printed.
    bool Print(bool direct);
    // The print preview.
    void Preview();
    // The mask on one page of the printer; false (and the user told) when the printer
    // could not be started.
    bool PrintTo(QPrinter& printer);
    // The mask with its footer on the page of a document that is printing now: the page is
    // the painter's from its origin, the size given in device pixels.
    void PrintOn(QPainter& painter, const MaskPrintPage& page);

    // MaskViewHost.
    void InvalidateClient(const ClientRect& rect) override;
    void InvalidateAll() override;
    void UpdateNow() override;
    ClientPoint ScrollPosition() const override;
    void ScrollTo(const ClientPoint& position) override;
    void SetScrollSizes(int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void FitFrame(bool shrinkOnly) override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void SetCapture(bool capture) override;
    bool HasCapture() const override { return m_capture; }
    void SetCursor(Qt::CursorShape shape) override;
    void ShowFocusRect(const ClientRect& rect) override;
    void ShowObjectStatus(const MaskRect& rect, int kind) override;
    void ShowMessage(const std::string& text, bool information) override;
    void OpenObject(CDrawObj& object) override;
    void ShowGroupList(int keepDisplayed, CDrawObj** picked) override;
    void ShowContextMenu(const ClientPoint& point) override;
    bool SetClipboardObjects(const std::vector<uint8_t>& bytes) override;
    bool GetClipboardObjects(std::vector<uint8_t>* bytes, int* version) const override;
    bool ClipboardHasObjects() const override;
    // The file dialog of an embedded item (MaskViewWidgetEmbed.cpp); opening the item's
    // copy keeps the host's default, the desktop's opener.
    std::string ChooseFileToEmbed() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateScrollBars();
    void PaintArea(QPainter& window, const QRect& area);
    void DrawFocusRect(QPainter& painter) const;

    std::unique_ptr<CVantrelView> m_view;
    int m_scrollWidth = 0;
    int m_scrollHeight = 0;
    bool m_capture = false;
    bool m_settleQueued = false;
    ClientRect m_focusRect;
};
