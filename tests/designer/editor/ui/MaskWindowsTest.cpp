/*
 * Opens masks through the application object and works their windows directly: mouse, key and menu
 * events go to the view, frames are closed, masks are printed and the clipboard is filled and
 * read. The outcome is looked up in the document, the frame and the recorded messages. In the
 * fixture's tests a project is open before the first mask, and a mask is saved, listed and opened
 * in that order. Hooks and prompts installed by a test refer to its local variables, so the test
 * takes them out again before it ends. Two smaller groups need no project: the first size of a
 * frame, computed as a plain function, and the changing of a frame's icon.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/PictureImport.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/MaskFilePrompt.h"
#include "designer/editor/MaskViewPopup.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/ChildFrame.h"
#include "designer/editor/ui/MaskViewHooks.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/editor/ui/MaskWindowsFrameTest.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OnePanel.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "support/CaseNames.h"

// Masks opened in the designer as the program does it: the document manager with the mask
// windows installed, in the main frame's window area.

namespace fs = std::filesystem;

namespace {

// qRgb sets full opacity, so the comparison with a pixel of the grabbed image covers the alpha
// value as well.
const QRgb kLightGrey = qRgb(0xC0, 0xC0, 0xC0);

class MaskWindowsTest : public frametest::MaskWindowsFrameTest {
protected:
    // With false the frame's mask actions are not routed to the windows; these tests call the
    // windows themselves.
    MaskWindowsTest() : MaskWindowsFrameTest(false) {}
    void SetUp() override
    {
        // The base has to run first: it starts the application and gives it the document manager
        // through which masks open.
        MaskWindowsFrameTest::SetUp();
        m_dialogs.newProject = PressProject();
        m_app->OnProjectNew();
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        // Messages from creating the project are dropped, so tests can compare the recorded texts
        // exactly.
        m_sink.Clear();
    }

    // A listed mask of that size with one red-less box, opened in a window.
    CVantrelDoc* OpenMask(const std::string& name, int width, int height)
    {
        // The mask is saved without any object; tests that need one add it after opening. The
        // local document is gone by then, and the window shows the one read from the file.
        CVantrelDoc mask;
        mask.m_nWidth = width;
        mask.m_nHeight = height;
        mask.m_nBackColor = CVantrelDoc::kNoBackground;
        std::string error;
        EXPECT_TRUE(mask.SaveMaskFile(PressDir() + name, &error)) << error;
        // AddMask reports success with 1, OpenMaskByName with 0.
        EXPECT_EQ(m_app->GetProjectData().AddMask(name), 1);
        EXPECT_EQ(m_app->OpenMaskByName(PressDir() + name, false), 0) << ::testing::PrintToString(m_sink.Texts());
        // Posted events of the new window run here, so its size and activation are settled when
        // the caller looks.
        QCoreApplication::processEvents();
        // Gives whichever mask is active, or nullptr if there is none, so callers check the result
        // before using it.
        return m_manager.ActiveMaskDoc();
    }
    CChildFrame* FrameOf(const CVantrelDoc& document) const
    {
        const std::vector<CChildFrame*> frames = m_windows->Frames(document);
        // Demands exactly one window: a mask shown twice gives nullptr just like one that is not
        // shown.
        return frames.size() == 1 ? frames.front() : nullptr;
    }
};

TEST_F(MaskWindowsTest, AnOpenedMaskAppearsInAFrameWithItsTitleAndTheZoomedSize)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(GetActiveMaskDoc(), document);
    CChildFrame* frame = FrameOf(*document);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdiArea(), Frame()->MdiArea());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("m1.msk "));
    EXPECT_EQ(frame->FrameIcon(), 128);
    MaskViewWidget* view = frame->View();
    ASSERT_NE(view, nullptr);
    // The frame fits the mask exactly: no scrolling.
    EXPECT_EQ(view->viewport()->size(), QSize(320, 240));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(frame->maximumWidth(), frame->width());
    // The limit may exceed the mask by the frame's own border or by 40, whichever is more. A frame
    // 330 wide has a border of 10, so up to 360 passes; one 380 wide has 60, so up to 380 passes.
    EXPECT_LE(frame->maximumWidth(), 320 + std::max(40, frame->width() - 320));
}

TEST_F(MaskWindowsTest, AZoomRescalesTheViewAndAFrameTooBigForTheScreenOnlyShrinks)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    CChildFrame* frame = FrameOf(*document);
    const QSize before = frame->size();
    // The zoom is derived from the screen so that the test holds on any machine. On a screen 800
    // wide it is 1000 / 320 = 3.125, and the mask becomes 1000 wide where 670 would be the limit.
    const int screenWidth = frame->View()->ScreenWidth();
    // 320 at a zoom that makes it wider than the screen less 130.
    const double zoom = (screenWidth + 200) / 320.0;
    m_app->SetZoom(zoom);
    QCoreApplication::processEvents();
    MaskViewWidget* view = frame->View();
    // The scroll range is what does not fit: the zoomed width, cut to whole pixels, less the
    // visible width. With 1000 against 320 visible it would be 680.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(),
              static_cast<int>(320 * zoom) - view->viewport()->width());
    // The frame may stay as it is or get smaller, but it must not grow towards a size the screen
    // cannot hold.
    EXPECT_LE(frame->width(), before.width());
    EXPECT_LE(frame->height(), before.height());
    m_app->SetZoom(1.0);
    QCoreApplication::processEvents();
    // Back at zoom 1 the frame has to fit the mask exactly once more, so the larger zoom leaves no
    // trace.
    EXPECT_EQ(view->viewport()->size(), QSize(320, 240));
}

TEST_F(MaskWindowsTest, NoMaskIsActiveWhileAnotherWindowIsTheActiveChild)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    // addSubWindow wraps the plain widget in a child window and returns that; deleting it at the
    // end removes the widget too.
    QMdiSubWindow* other = Frame()->MdiArea()->addSubWindow(new QWidget);
    other->show();
    Frame()->MdiArea()->setActiveSubWindow(other);
    EXPECT_EQ(GetActiveMaskDoc(), nullptr);
    EXPECT_EQ(m_manager.ActiveMaskDoc(), nullptr);
    // The mask stayed open in the background, so activating its frame is enough to make it the
    // active one again.
    Frame()->MdiArea()->setActiveSubWindow(FrameOf(*document));
    EXPECT_EQ(GetActiveMaskDoc(), document);
    delete other;
}

TEST_F(MaskWindowsTest, AModifiedMaskShowsTheMarkInItsTitle)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    document->MarkModified(true);
    // No events are processed in between: the title has to change within the call that marks the
    // document.
    EXPECT_EQ(FrameOf(*document)->windowTitle(), QStringLiteral("m1.msk*"));
}

TEST_F(MaskWindowsTest, TheWindowPaintsTheMaskBackground)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    MaskViewWidget* view = FrameOf(*document)->View();
    // grab() paints the viewport into a picture, so the check does not depend on the window being
    // visible on a screen.
    const QImage shown = view->viewport()->grab().toImage();
    // The mask has no objects and no background colour of its own, so this point shows the default
    // grey.
    EXPECT_EQ(shown.pixel(100, 100), kLightGrey);
}

TEST_F(MaskWindowsTest, ADragWithTheRectangleToolDrawsARectangleAndKeepsTheMouseWithoutAGrab)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    MaskViewWidget* view = FrameOf(*document)->View();
    QWidget* client = view->viewport();
    // The current tool is state shared by all views, so it is set back to selecting once the drag
    // is over.
    CDrawTool::SetCurrentKind(ObjectKind::Rectangle);
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(20, 20));
    // The view keeps its own note that it holds the mouse, while Qt knows of no grabber.
    EXPECT_TRUE(view->HasCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    for (const QPoint& point : {QPoint(60, 50), QPoint(120, 80)}) {
        // The held left button has to be in the event, or the move would not count as a drag;
        // QTest::mouseMove cannot pass it.
        QMouseEvent move(QEvent::MouseMove, QPointF(point), client->mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &move);
    }
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(120, 80));
    CDrawTool::SetCurrentKind(ObjectKind::Select);
    EXPECT_FALSE(view->HasCapture());
    ASSERT_EQ(document->Objects().size(), 1u);
    EXPECT_EQ(document->Objects().front()->m_nKind, ObjectKind::Rectangle);
    // Mask heights count downwards as negative numbers. The drag from (20, 20) to (120, 80)
    // therefore covers -20 to -80, and normalising makes the result independent of the corner it
    // began at.
    EXPECT_EQ(document->Objects().front()->m_rect.Normalized(), (MaskRect{20, -80, 120, -20}));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MaskWindowsTest, TheSecondPressOfADoubleClickArrivesOnlyAsTheDoubleClick)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    std::unique_ptr<CDrawObj> button = std::make_unique<CDrawRect>(MaskRect{10, -10, 110, -60}, ObjectKind::Button);
    // The plain pointer is taken before AddObject, which is given the unique_ptr itself and may
    // leave it empty.
    CDrawObj* added = button.get();
    ASSERT_TRUE(document->AddObject(button));
    std::vector<CDrawObj*> opened;
    // The first hook opens an object; here it just notes which one. The second, for the context
    // menu, stays empty.
    InstallMaskViewHooks(MaskViewHooks{[&opened](CDrawObj& object, CVantrelView&) { opened.push_back(&object); }, {}});
    // The point (50, 30) used below is (50, -30) on the mask, inside the button that reaches from
    // 10 to 110 and from -10 to -60.
    QWidget* client = FrameOf(*document)->View()->viewport();
    // As the window system delivers a double click: press, release, double click, release.
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(50, 30));
    // With Ctrl held, a second press would clone the selected object.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(50, 30), client->mapToGlobal(QPointF(50, 30)),
                       Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    // Sent straight to the viewport, so the view receives this one event and no extra press from
    // the test.
    QCoreApplication::sendEvent(client, &second);
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(50, 30));
    // The hook writes into a local vector, so it is removed before the vector goes.
    InstallMaskViewHooks(MaskViewHooks{});
    // Comparing the whole vector demands one opening, of the right object; a second one would fail
    // too.
    EXPECT_EQ(opened, std::vector<CDrawObj*>{added});
    EXPECT_EQ(document->Objects().size(), 1u) << "the second press arrived as a press as well";
}

TEST_F(MaskWindowsTest, ArrowsMoveTheSelectionAndNeverScrollTheWindow)
{
    // Larger than the frame's window area in both directions, so there is something to scroll.
    CVantrelDoc* document = OpenMask("m1.msk", 2000, 2000);
    ASSERT_NE(document, nullptr);
    MaskViewWidget* view = FrameOf(*document)->View();
    // Without a scroll range an unmoved scroll position would prove nothing.
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    std::unique_ptr<CDrawObj> box = std::make_unique<CDrawRect>(MaskRect{100, -100, 200, -150}, ObjectKind::Rectangle);
    CDrawObj* added = box.get();
    ASSERT_TRUE(document->AddObject(box));
    view->View().Select(added);
    view->setFocus();
    const int left = added->m_rect.left;
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->ScrollPosition(), (ClientPoint{0, 0}));
    // Only the step to the right is measured; the downward key is there for the scroll position.
    EXPECT_GT(added->m_rect.left, left);
    EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(MaskWindowsTest, AHeldArrowMakesOneUndoStepForTheReleasesBetweenItsRepeatsAreDropped)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    std::unique_ptr<CDrawObj> box = std::make_unique<CDrawRect>(MaskRect{100, -100, 200, -150}, ObjectKind::Rectangle);
    CDrawObj* added = box.get();
    ASSERT_TRUE(document->AddObject(box));
    MaskViewWidget* view = FrameOf(*document)->View();
    view->View().Select(added);
    view->setFocus();
    // Adding the box may already have made undo steps, so the test counts from here and not from
    // zero.
    const size_t undo = document->UndoCount();
    // As a held key arrives: a press, then release and press pairs marked as repeats.
    auto send = [view](QEvent::Type type, bool repeat) {
        // The last argument is the auto-repeat flag by which the view tells the releases of a held
        // key from the real one.
        QKeyEvent key(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(view, &key);
    };
    send(QEvent::KeyPress, false);
    // In all four presses arrive and four releases, three of them marked as repeats. If the marked
    // ones counted, the move would be split into four undo steps.
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(document->UndoCount(), undo + 1);
    // The final, unmarked release has to end the edit that the first press began.
    EXPECT_EQ(added->m_nEditState, 0);
}

TEST_F(MaskWindowsTest, TabStepsThroughTheObjectsAndKeepsTheFocus)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    std::vector<CDrawObj*> boxes;
    // Two objects are the least with which a step from one to the next can be seen.
    for (int x : {10, 100}) {
        std::unique_ptr<CDrawObj> box = std::make_unique<CDrawRect>(MaskRect{x, -10, x + 50, -40}, ObjectKind::Rectangle);
        boxes.push_back(box.get());
        ASSERT_TRUE(document->AddObject(box));
    }
    MaskViewWidget* view = FrameOf(*document)->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(view->View().Selection().size(), 1u);
    // The expectation above does not stop the test, so an empty selection is caught here before
    // front() is called on it.
    const CDrawObj* first = view->View().Selection().empty() ? nullptr : view->View().Selection().front();
    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_EQ(view->View().Selection().size(), 1u);
    // Just a different object is asked for; which of the two comes first is left open.
    EXPECT_NE(view->View().Selection().front(), first);
    // Qt normally uses Tab to pass the focus on, so the view has to take the key for itself.
    EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(MaskWindowsTest, TheRightButtonAndTheMenuKeyAskForThePopup)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    std::vector<QPoint> popups;
    MaskViewHooks hooks;
    hooks.showContextMenu = [&popups](CVantrelView&, const QPoint& global) { popups.push_back(global); };
    InstallMaskViewHooks(hooks);
    MaskViewWidget* view = FrameOf(*document)->View();
    const QPoint at(40, 50);
    // A mouse request goes to the viewport, with the point both in its coordinates and in those of
    // the screen.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &menu);
    // The hook must get the screen position, unchanged and once.
    EXPECT_EQ(popups, std::vector<QPoint>{view->viewport()->mapToGlobal(at)});
    // The menu key: the popup opens without a mouse point.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), view->mapToGlobal(QPoint(0, 0)));
    // The key request goes to the view itself, since it belongs to the widget with the focus and
    // not to a point under the mouse.
    QCoreApplication::sendEvent(view, &key);
    InstallMaskViewHooks(MaskViewHooks{});
    // Just the count is checked for the second popup; its position is left open.
    EXPECT_EQ(popups.size(), 2u);
}

TEST_F(MaskWindowsTest, ThePopupOffersTheMainFramesMaskCommands)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    MaskViewWidget* view = FrameOf(*document)->View();
    // The menu's own separators go with the menu, so what it offered is read while it is open.
    QList<QAction*> commands;
    bool offeredAny = false;
    bool separatorAtAnEnd = false;
    // Queued before the popup opens, because ShowContextMenu does not return while the menu is up.
    // The timer fires inside the menu's own event loop, reads the entries and closes the menu,
    // which lets the call below come back.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QList<QAction*> offered = menu->actions();
            offeredAny = !offered.isEmpty();
            // Read here too, for the same reason; front() and back() are reached only when the
            // menu has entries.
            separatorAtAnEnd = offeredAny && (offered.front()->isSeparator() || offered.back()->isSeparator());
            for (QAction* action : offered)
                if (!action->isSeparator())
                    commands.push_back(action);
            menu->close();
        }
    });
    view->ShowContextMenu(ClientPoint{40, 50});
    QList<QAction*> expected;
    // An id of 0 and an id for which the frame has no action are passed over, so the list holds
    // real commands in the order of the popup.
    for (int id : MaskViewPopupCommands())
        if (QAction* action = id == 0 ? nullptr : Frame()->Action(id))
            expected.push_back(action);
    // Both lists hold pointers, so the menu must offer the frame's own actions, in the same order.
    EXPECT_EQ(commands, expected);
    EXPECT_FALSE(separatorAtAnEnd);
}

TEST_F(MaskWindowsTest, ClosingAModifiedMaskAsksAndAFailedSaveKeepsItOpen)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    document->MarkModified(true);
    // A folder in the way of the file: the save cannot replace it.
    fs::remove(PressDir() + "m1.msk");
    // The file had to go first, since a folder cannot be made where a file of that name stands.
    fs::create_directories(PressDir() + "m1.msk");
    m_sink.Clear();
    m_sink.Answer(platform::MessageResult::Yes);
    // Yes asks for the save, the save fails, and close() has to report that the window stays.
    EXPECT_FALSE(FrameOf(*document)->close());
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_sink.Texts().empty());
    // The first text is the save question with the mask's name; what is reported after it is not
    // compared.
    EXPECT_EQ(m_sink.Texts().front(), FormatResString(444, {"m1.msk"}));
    ASSERT_EQ(m_manager.OpenDocuments().size(), 1u);
    ASSERT_NE(FrameOf(*document), nullptr);

    // The document is still modified, so closing asks again. No gives up the changes, and the
    // blocked file no longer matters.
    m_sink.Answer(platform::MessageResult::No);
    EXPECT_TRUE(FrameOf(*document)->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
    EXPECT_TRUE(Frame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(m_manager.ActiveMaskDoc(), nullptr);
}

TEST_F(MaskWindowsTest, ClosingAnUnmodifiedMaskAsksNothingAndMarksItClosed)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    m_sink.Clear();
    EXPECT_TRUE(FrameOf(*document)->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_sink.Texts().empty());
    EXPECT_TRUE(m_manager.OpenDocuments().empty());
    // The project started empty, so the first entry is this mask.
    EXPECT_EQ(m_app->GetProjectData().m_masks.front()->m_open, 0);
}

TEST_F(MaskWindowsTest, AMaskPrintsToAPdfFile)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    const fs::path pdf = m_dir.Path() / "m1.pdf";
    // A printer of the test's own: PrintTo draws on the one it is given and needs no dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    EXPECT_TRUE(FrameOf(*document)->View()->PrintTo(printer));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 0u);
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
}

TEST_F(MaskWindowsTest, AMaskPrintsInLandscapeOnTheStoredPaperInsideTheStoredMargins)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    fs::create_directories(m_dir.Path() / "jobs");
    test::PdfReportDialogs dialogs(m_dir.Path() / "jobs");
    dialogs.keepPage = true;
    // Sizes are in hundredths of a millimetre: 14800 x 21000 is 148 x 210 mm, an upright A5 sheet.
    m_app->Settings().m_sizePaper = {14800, 21000};
    // In the order left, top, right, bottom: 20, 10, 25 and 15 mm. Four different values make a
    // swapped pair show up below.
    m_app->Settings().m_rcPrintMargins = {2000, 1000, 2500, 1500};
    ASSERT_TRUE(FrameOf(*document)->View()->Print(false));
    ASSERT_EQ(dialogs.printDialogs, 1);
    // Asserted because the optional is read through its arrow from here on, which is undefined
    // when it is empty.
    ASSERT_TRUE(dialogs.printLayout.has_value());
    EXPECT_EQ(dialogs.printLayout->pageSize().id(), QPageSize::A5);
    EXPECT_EQ(dialogs.printLayout->orientation(), QPageLayout::Landscape);
    const QMarginsF margins = dialogs.printLayout->margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 20.0, 0.01);
    EXPECT_NEAR(margins.top(), 10.0, 0.01);
    EXPECT_NEAR(margins.right(), 25.0, 0.01);
    EXPECT_NEAR(margins.bottom(), 15.0, 0.01);
    EXPECT_EQ(m_app->GetReportPrinter().Printer().colorMode(), QPrinter::Color);
    // A5 lying: 210 x 148 mm are 595.3 x 419.5 points.
    const QSizeF page = test::PdfPageSize(dialogs.LastFile());
    EXPECT_NEAR(page.width(), 595.3, 1.0);
    EXPECT_NEAR(page.height(), 419.5, 1.0);
    // The stored set-up is kept.
    EXPECT_EQ(m_app->Settings().m_sizePaper, (platform::PaperSize{14800, 21000}));
    EXPECT_EQ(m_app->Settings().m_rcPrintMargins, (platform::MarginRect{2000, 1000, 2500, 1500}));
}

TEST_F(MaskWindowsTest, ObjectBytesGoToTheClipboardUnderTheirFormatAndTheOldFormatIsRead)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    MaskViewWidget* view = FrameOf(*document)->View();
    // The bytes need not form real objects; the clipboard carries them without looking inside.
    ASSERT_TRUE(view->SetClipboardObjects({1, 2, 3}));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(ObjectClipboard::kCurrentFormat));
    std::vector<uint8_t> bytes;
    int version = 0;
    ASSERT_TRUE(view->GetClipboardObjects(&bytes, &version));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    // The version follows from the format found on the clipboard: 300 for the current one, 140 for
    // the old one below.
    EXPECT_EQ(version, 300);

    // The clipboard takes ownership of this object, so it is not deleted here.
    auto* old = new QMimeData;
    // The length is given explicitly, so the bytes are taken as data and not as text ending at a
    // zero.
    old->setData(ObjectClipboard::kOldFormat, QByteArray("\x07\x08", 2));
    QGuiApplication::clipboard()->setMimeData(old);
    ASSERT_TRUE(view->GetClipboardObjects(&bytes, &version));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(version, 140);

    // Setting a text replaces the whole content, so neither object format is left to be found.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(view->ClipboardHasObjects());
    EXPECT_FALSE(view->GetClipboardObjects(&bytes, &version));
}

TEST_F(MaskWindowsTest, WithoutObjectSheetsTheWindowSaysWhatIsMissing)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    // Not added to the document: opening needs the object and a view, nothing more.
    CDrawRect box(MaskRect{10, -10, 60, -40}, ObjectKind::Button);
    m_sink.Clear();
    box.OnOpen(FrameOf(*document)->View()->View());
    // One message and no other, formed from the text 43301 with the object's type name put in.
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{FormatResString(43301, {GetObjectTypeText(ObjectKind::Button)})});
}

TEST_F(MaskWindowsTest, TheStatusBarShowsTheObjectsPlace)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    FrameOf(*document)->View()->ShowObjectStatus(MaskRect{10, -10, 60, -40}, ObjectKind::Rectangle);
    EXPECT_FALSE(Frame()->StatusPane(1)->text().isEmpty());
    // A kind of -1 with an empty rectangle stands for no object and has to clear the pane.
    FrameOf(*document)->View()->ShowObjectStatus(MaskRect{}, -1);
    EXPECT_TRUE(Frame()->StatusPane(1)->text().isEmpty());
}

TEST_F(MaskWindowsTest, AMaximisedFrameIsNotLimitedByTheMask)
{
    CVantrelDoc* document = OpenMask("m1.msk", 320, 240);
    ASSERT_NE(document, nullptr);
    CChildFrame* frame = FrameOf(*document);
    // Checked first, because QWIDGETSIZE_MAX is Qt's value for no limit: a frame that never had a
    // limit would pass the check below as well.
    EXPECT_LT(frame->maximumWidth(), QWIDGETSIZE_MAX);
    frame->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_GT(frame->width(), 400);
}

// The new-mask prompt answering with one path.
class NewMaskPrompt : public MaskFilePrompt {
public:
    // Start folder and title are ignored; whatever stands in path is the answer.
    std::string ChooseNewMask(const std::string&, const std::string&) override { return path; }
    // An empty name means cancelled; saving under another name plays no part in these tests.
    std::string ChooseSaveName(const std::string&, const std::string&) override { return {}; }
    std::string path;
};

TEST_F(MaskWindowsTest, ANewMaskIsWrittenListedAndShownAtThePanelResolution)
{
    NewMaskPrompt prompt;
    prompt.path = PressDir() + "fresh.msk";
    InstallMaskFilePrompt(&prompt);
    // The question comes while NewMask runs, so its answer is laid out beforehand.
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_TRUE(m_manager.NewMask());
    // The prompt is a local object installed by its address, so it is withdrawn as soon as the
    // mask is made.
    InstallMaskFilePrompt(nullptr);
    QCoreApplication::processEvents();
    CVantrelDoc* document = m_manager.ActiveMaskDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(fs::exists(PressDir() + "fresh.msk"));
    EXPECT_NE(document->GetMaskNumber(), CVantrelDoc::kNoMask);
    ASSERT_NE(FrameOf(*document), nullptr);
    EXPECT_EQ(FrameOf(*document)->windowTitle(), QStringLiteral("fresh.msk "));
    int width = 0;
    int height = 0;
    // The expected size is asked of the current panel with the project's own resolution, so the
    // test does not depend on which panel the project has.
    m_app->GetCurrentPanel()->GetPanelResolution(&width, &height, m_app->GetProjectData().m_projInfo.m_resolutionWidth,
                                                 m_app->GetProjectData().m_projInfo.m_resolutionHeight);
    EXPECT_EQ(document->m_nWidth, width);
    EXPECT_EQ(document->m_nHeight, height);
}

struct SizeCase {
    const char* name;
    int maskWidth;
    int maskHeight;
    double zoom;
    QSize screen;
    QSize expected;
};

// GoogleTest finds this function through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class InitialFrameSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(InitialFrameSize, IsTheZoomedMaskWithEightyAroundWhereTheScreenHasRoom)
{
    const SizeCase& c = GetParam();
    // The last size is the one proposed from outside, 500 x 400; it is kept in a direction in
    // which the screen has no room.
    EXPECT_EQ(CChildFrame::InitialSize(c.maskWidth, c.maskHeight, c.zoom, c.screen, QSize(500, 400)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InitialFrameSize,
    ::testing::Values(SizeCase{"RoomBothWays", 640, 480, 1.0, QSize(1920, 1080), QSize(720, 560)},
                      SizeCase{"ZoomedAndTruncated", 641, 481, 1.5, QSize(1920, 1080), QSize(1041, 801)},
                      SizeCase{"NarrowScreenKeepsTheProposedWidth", 640, 480, 1.0, QSize(769, 1080), QSize(500, 560)},
                      SizeCase{"JustWideEnough", 640, 480, 1.0, QSize(770, 610), QSize(720, 560)},
                      SizeCase{"LowScreenKeepsTheProposedHeight", 640, 480, 2.5, QSize(3000, 1000), QSize(1680, 400)}),
    test::CaseName);

TEST(ChildFrame, SettingTheShownIconAgainChangesNothing)
{
    // A frame without a mask or a window area already has the icon 128.
    CChildFrame frame;
    EXPECT_EQ(frame.FrameIcon(), 128);
    EXPECT_TRUE(frame.SetFrameIcon(302));
    EXPECT_EQ(frame.FrameIcon(), 302);
    // The key identifies an icon's content in Qt. If it is the same after the second call, the
    // icon was not built and set again.
    const qint64 shown = frame.windowIcon().cacheKey();
    // Setting the icon already shown still reports success.
    EXPECT_TRUE(frame.SetFrameIcon(302));
    EXPECT_EQ(frame.windowIcon().cacheKey(), shown);
    EXPECT_TRUE(frame.SetFrameIcon(304));
    EXPECT_NE(frame.windowIcon().cacheKey(), shown);
}

}  // namespace
