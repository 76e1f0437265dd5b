#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

#include "designer/editor/MaskWindows.h"
#include "designer/editor/ui/QtMaskFilePrompt.h"

class CChildFrame;
class CMaskDocumentManager;
class MaskViewGroup;
class MaskViewWidget;
class QMdiArea;
class QMdiSubWindow;

// The mask windows in the main frame's window area: one frame with its view for each
// shown mask document, titled by the document. Closing a document's last frame closes the
// document; closing a document closes its frames. It also gives the mask documents their
// file prompts while it is installed.
class CMaskWindows : public QObject, public MaskWindows {
    Q_OBJECT

public:
    // Without an area the main frame's is taken once there is one.
    explicit CMaskWindows(CMaskDocumentManager& manager, QMdiArea* area = nullptr);
    ~CMaskWindows() override;
    CMaskWindows(const CMaskWindows&) = delete;
    CMaskWindows& operator=(const CMaskWindows&) = delete;

    bool ShowMask(CVantrelDoc& document) override;
    void ActivateMask(CVantrelDoc& document) override;
    void CloseMask(CVantrelDoc& document) override;
    void UpdateViews(CVantrelDoc& document, bool rescale) override;
    CVantrelDoc* ActiveDocument() const override;
    bool PrintDirect(CVantrelDoc& document) override;
    bool PrintOnPage(CVantrelDoc& document, QPainter& painter, const MaskPrintPage& page) override;

    // The frames that show the document.
    std::vector<CChildFrame*> Frames(const CVantrelDoc& document) const;
    // The view of the active frame; nullptr when none is active.
    MaskViewWidget* ActiveView() const;

private:
    struct Shown {
        CVantrelDoc* document = nullptr;
        std::unique_ptr<MaskViewGroup> group;
        std::vector<QPointer<CChildFrame>> frames;
    };

    QMdiArea* Area();
    Shown* Find(const CVantrelDoc& document);
    const Shown* Find(const CVantrelDoc& document) const;
    void SetFrameTitles(Shown& shown, const std::string& title, int icon, int flags);
    // The user closed the frame and the save question let it go.
    void FrameClosed(CChildFrame& frame);
    void OnSubWindowActivated(QMdiSubWindow* window);
    void Forget(const CVantrelDoc& document);
    // Runs the print on the view of the document's first frame, for a document without a
    // window on a view of its own that is never shown; false when it has a frame without
    // a view.
    bool WithPrintView(CVantrelDoc& document, const std::function<bool(MaskViewWidget&)>& print);

    CMaskDocumentManager& m_manager;
    QPointer<QMdiArea> m_area;
    bool m_areaConnected = false;
    std::vector<std::unique_ptr<Shown>> m_shown;
    QtMaskFilePrompt m_prompt;
};
