/*
 * Keeps one record for each shown document; it owns the view group and watches the frames through
 * guarded pointers. ShowMask builds the record first, because the new view is handed the group. A
 * frame the user closes comes back through FrameClosed, which closes the document once no frame is
 * left, while CloseMask starts from the document and takes the frames down. Both destroy the views
 * before Forget erases the record and its group. Printing borrows the view of the first frame or
 * makes a temporary one.
 */
#include "designer/editor/ui/MaskWindows.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/ChildFrame.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "platform/MessageSink.h"

namespace {

// Bits that the view group's title handler receives together: flags of 3 set title and icon, 2
// changes the icon and leaves the title alone.
constexpr int kTitleFlag = 1;
constexpr int kIconFlag = 2;

}  // namespace

CMaskWindows::CMaskWindows(CMaskDocumentManager& manager, QMdiArea* area) : m_manager(manager), m_area(area)
{
    // The prompt starts without a parent widget; Area() gives it the main frame when it looks the
    // area up there.
    InstallMaskFilePrompt(&m_prompt);
}

CMaskWindows::~CMaskWindows()
{
    // Another prompt may have been installed since, and that one must stay. Our own has to go, or
    // the installed pointer would outlive the member it points to.
    if (GetMaskFilePrompt() == &m_prompt)
        InstallMaskFilePrompt(nullptr);
    // The views leave their groups before the groups go.
    for (const auto& shown : m_shown)
        for (const QPointer<CChildFrame>& frame : shown->frames)
            if (frame)
                frame->DestroyView();
}

// The main frame may not exist yet when this object is constructed, so the lookup waits until an
// area is needed. The result can still be null, and callers must check it.
QMdiArea* CMaskWindows::Area()
{
    if (!m_area) {
        const CVantrelApp* app = CVantrelApp::Get();
        if (auto* frame = app ? dynamic_cast<CMainFrame*>(app->GetFrame()) : nullptr) {
            m_area = frame->MdiArea();
            m_prompt.SetParent(frame);
        }
    }
    // The flag keeps repeated calls from connecting again, which would run the handler several
    // times for one activation.
    if (m_area && !m_areaConnected) {
        connect(m_area, &QMdiArea::subWindowActivated, this, &CMaskWindows::OnSubWindowActivated);
        m_areaConnected = true;
    }
    return m_area;
}

CMaskWindows::Shown* CMaskWindows::Find(const CVantrelDoc& document)
{
    for (const auto& shown : m_shown)
        if (shown->document == &document)
            return shown.get();
    return nullptr;
}

const CMaskWindows::Shown* CMaskWindows::Find(const CVantrelDoc& document) const
{
    for (const auto& shown : m_shown)
        if (shown->document == &document)
            return shown.get();
    return nullptr;
}

bool CMaskWindows::ShowMask(CVantrelDoc& document)
{
    QMdiArea* area = Area();
    // Leaves before a record is made, so a failed call does not count the document as shown.
    if (!area) {
        MessageBoxById(43304, document.GetMaskFileName(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    auto created = std::make_unique<Shown>();
    Shown& shown = *created;
    shown.document = &document;
    shown.group = std::make_unique<MaskViewGroup>(document);
    m_shown.push_back(std::move(created));
    // The handler may keep this reference because the record lives on the heap: when m_shown
    // grows, it moves the pointers and not the records.
    shown.group->SetFrameTitleHandler([this, &shown](const std::string& title, int icon, int flags) {
        SetFrameTitles(shown, title, icon, flags);
        return true;
    });

    auto* frame = new CChildFrame;
    auto* view = new MaskViewWidget(document, *shown.group);
    frame->SetView(view);
    frame->SetCloseHandler([this](CChildFrame& closed) { FrameClosed(closed); });
    // The area becomes the frame's Qt parent and deletes it in the end, which is why the record
    // holds the frame through a QPointer.
    area->addSubWindow(frame);
    frame->ApplyInitialSize(frame->size());
    // Must come before OnInitialUpdate: SetFrameTitles reaches just the frames in this list and
    // would miss the first title and icon.
    shown.frames.emplace_back(frame);
    frame->show();
    // The scroll sizes, the frame fitted to the mask, the title and icon.
    view->View().OnInitialUpdate();
    frame->UpdateSizeLimit();
    area->setActiveSubWindow(frame);
    view->View().OnActivateView(true);
    return true;
}

void CMaskWindows::SetFrameTitles(Shown& shown, const std::string& title, int icon, int flags)
{
    for (const QPointer<CChildFrame>& frame : shown.frames) {
        // The guarded pointer turns null when Qt has deleted the frame, so an entry may be empty
        // until the record goes.
        if (!frame)
            continue;
        if (flags & kTitleFlag)
            frame->setWindowTitle(QString::fromStdString(title));
        if (flags & kIconFlag)
            frame->SetFrameIcon(icon);
    }
}

// Brings the first frame that still exists to the front, restoring it if it is minimized. An
// unknown document or a missing area changes nothing.
void CMaskWindows::ActivateMask(CVantrelDoc& document)
{
    Shown* shown = Find(document);
    if (!shown || !Area())
        return;
    for (const QPointer<CChildFrame>& frame : shown->frames) {
        if (!frame)
            continue;
        if (frame->isMinimized())
            frame->showNormal();
        m_area->setActiveSubWindow(frame);
        return;
    }
}

void CMaskWindows::FrameClosed(CChildFrame& frame)
{
    auto holds = [&frame](const auto& shown) {
        return std::find(shown->frames.begin(), shown->frames.end(), &frame) != shown->frames.end();
    };
    auto found = std::find_if(m_shown.begin(), m_shown.end(), holds);
    // A frame that CloseMask has already taken off its list is not found, so a close reported from
    // there ends here.
    if (found == m_shown.end())
        return;
    Shown& shown = **found;
    // The view is destroyed while the record, and with it the view's group, still exists.
    frame.DestroyView();
    shown.frames.erase(std::remove(shown.frames.begin(), shown.frames.end(), &frame), shown.frames.end());
    if (!shown.frames.empty())
        return;
    // The last frame: the document closes, and with it what is left of its windows.
    for (MaskDocument* open : m_manager.OpenDocuments()) {
        // Documents of another kind fail the cast and are passed over.
        auto* editorDocument = dynamic_cast<CEditorMaskDocument*>(open);
        if (editorDocument && &editorDocument->Document() == shown.document) {
            m_manager.CloseDocument(editorDocument);
            // Closing the document may change the list being walked and drop the record behind
            // shown, so neither is touched afterwards.
            return;
        }
    }
    // Reached when the manager has no such document open; the record is then dropped directly.
    Forget(*shown.document);
}

void CMaskWindows::CloseMask(CVantrelDoc& document)
{
    Shown* shown = Find(document);
    if (!shown)
        return;
    // Copying and clearing the list comes first: if closing a frame calls FrameClosed, it finds no
    // record with that frame and does not close the document a second time.
    const std::vector<QPointer<CChildFrame>> frames = shown->frames;
    shown->frames.clear();
    for (const QPointer<CChildFrame>& frame : frames) {
        if (!frame)
            continue;
        frame->DestroyView();
        frame->CloseWithoutQuestion();
    }
    Forget(document);
}

// Erasing the record destroys its view group and ends the reference held by the title handler, so
// the views must be gone by now. An unknown document is ignored.
void CMaskWindows::Forget(const CVantrelDoc& document)
{
    m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                 [&document](const auto& shown) { return shown->document == &document; }),
                  m_shown.end());
}

void CMaskWindows::UpdateViews(CVantrelDoc& document, bool rescale)
{
    Shown* shown = Find(document);
    if (!shown)
        return;
    if (rescale)
        shown->group->UpdateScrollSizes();
    else
        shown->group->UpdateAllViews();
    for (const QPointer<CChildFrame>& frame : shown->frames)
        if (frame)
            frame->UpdateSizeLimit();
}

bool CMaskWindows::PrintDirect(CVantrelDoc& document)
{
    return WithPrintView(document, [](MaskViewWidget& view) { return view.Print(true); });
}

bool CMaskWindows::PrintOnPage(CVantrelDoc& document, QPainter& painter, const MaskPrintPage& page)
{
    return WithPrintView(document, [&painter, &page](MaskViewWidget& view) {
        // True says just that a view was there to draw with; false comes from WithPrintView when a
        // shown document has no usable view.
        view.PrintOn(painter, page);
        return true;
    });
}

bool CMaskWindows::WithPrintView(CVantrelDoc& document, const std::function<bool(MaskViewWidget&)>& print)
{
    if (Find(document)) {
        // A shown document does not fall back to the temporary view: without a living frame, or
        // without a view in the first one, the print fails.
        const std::vector<CChildFrame*> frames = Frames(document);
        if (frames.empty() || !frames.front()->View())
            return false;
        return print(*frames.front()->View());
    }
    // A mask opened without a window prints through a view of its own that is never shown:
    // the page is drawn as the mask's window would draw it.
    MaskViewGroup group(document);
    // Declared after the group so that it is destroyed before it, the order the shown views keep
    // too.
    MaskViewWidget view(document, group);
    return print(view);
}

// Frames already deleted are left out. The pointers are plain ones, good just until the next frame
// closes, so do not store them.
std::vector<CChildFrame*> CMaskWindows::Frames(const CVantrelDoc& document) const
{
    std::vector<CChildFrame*> frames;
    if (const Shown* shown = Find(document))
        for (const QPointer<CChildFrame>& frame : shown->frames)
            if (frame)
                frames.push_back(frame);
    return frames;
}

MaskViewWidget* CMaskWindows::ActiveView() const
{
    // Reads the member without looking the area up, so there is no active view until Area() has
    // found one or the constructor was given one.
    if (!m_area)
        return nullptr;
    // currentSubWindow still names the frame while a dialog or another window is active, when
    // activeSubWindow may give null.
    auto* frame = qobject_cast<CChildFrame*>(m_area->currentSubWindow());
    return frame ? frame->View() : nullptr;
}

CVantrelDoc* CMaskWindows::ActiveDocument() const
{
    MaskViewWidget* view = ActiveView();
    return view ? &view->Document() : nullptr;
}

// Qt passes null when no subwindow is active any more; then the loop deactivates the views and
// none is activated.
void CMaskWindows::OnSubWindowActivated(QMdiSubWindow* window)
{
    // One view is active at a time: its trackers show, the others' go.
    for (const auto& shown : m_shown)
        for (const QPointer<CChildFrame>& frame : shown->frames)
            if (frame && frame->View() && frame != window)
                frame->View()->View().OnActivateView(false);
    if (auto* frame = qobject_cast<CChildFrame*>(window); frame && frame->View())
        frame->View()->View().OnActivateView(true);
}
