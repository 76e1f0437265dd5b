/*
 * Turns Qt window events into panel input and the cycle timer into ticks of the runtime.
 * Left-button touches, typed characters and function keys are pushed into g_inputQueue. Each
 * timeout runs OnTimer, which ticks m_ticker, asks for a repaint and then runs the actions put off
 * during the tick. A tick that returns false posts a close, and closeEvent lets a close through
 * only once the quit has been requested. The window position is read from the user's registry
 * settings on construction and written back on closing if it has changed.
 */
#include "inspector/core/ui/InspectorFrame.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/WindowPlacement.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"

namespace {

constexpr char kSettingsKey[] = "Software\\Zembrix AG\\Vantrel Project Inspector\\Settings";
constexpr char kPositionX[] = "DisplayPosX";
constexpr char kPositionY[] = "DisplayPosY";

QPoint ReadStoredPosition()
{
    // Checked ahead of the Open below, which may create the key; after that a first start could
    // not be told from a later one.
    const bool existed = CRegistryKey(platform::RegistryRoot::CurrentUser(), platform::KeyOpening::ExistingOnly)
                             .Exists(kSettingsKey) != 0;
    CRegistryKey key(platform::RegistryRoot::CurrentUser());
    // A key that cannot be opened gives the point 0,0.
    if (!key.Open(kSettingsKey))
        return {};
    // The first start writes the defaults.
    if (!existed) {
        key.WriteDword(kPositionX, 0);
        key.WriteDword(kPositionY, 0);
    }
    uint32_t x = 0;
    uint32_t y = 0;
    key.ReadDword(kPositionX, x, 0);
    key.ReadDword(kPositionY, y, 0);
    key.Close();
    // The registry holds unsigned DWORDs, and the casts bring negative coordinates back: -8 is
    // written as 0xFFFFFFF8 and read as -8 again.
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

void WriteStoredPosition(QPoint position)
{
    CRegistryKey key(platform::RegistryRoot::CurrentUser());
    if (!key.Open(kSettingsKey))
        return;
    key.WriteDword(kPositionX, static_cast<uint32_t>(position.x()));
    key.WriteDword(kPositionY, static_cast<uint32_t>(position.y()));
    key.Close();
}

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen this is the invalid size, -1 by -1, and PlaceWindow passes it on as
    // it is.
    return screen ? screen->size() : QSize();
}

// A typed key as the panel's character: the low byte of its code page; keys without a
// character (arrows, function keys) give none.
int PanelCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event.text();
    // The Unicode value itself is the result, so U+00E4 gives 228, while U+20AC lies above 0xFF
    // and gives -1, as do empty and longer texts.
    if (text.size() != 1 || text[0].unicode() > 0xFF || text[0].unicode() == 0)
        return -1;
    return text[0].unicode();
}

// F1 to F12 as 1 to 12, 0 for any other key.
int FunctionKeyNumber(const QKeyEvent& event)
{
    const int key = event.key();
    // Relies on Qt numbering its F keys without gaps: F3 is Key_F1 + 2 and gives 3, F13 is past
    // the range and gives 0.
    return key >= Qt::Key_F1 && key < Qt::Key_F1 + CInspectorFrame::kFunctionKeys ? key - Qt::Key_F1 + 1 : 0;
}

}  // namespace

CInspectorFrame::CInspectorFrame(std::string className, int panelWidth, int panelHeight, QWidget* parent)
    : QWidget(parent), m_className(std::move(className)), m_panelWidth(panelWidth), m_panelHeight(panelHeight)
{
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // area itself; that is why it fills with black while no page painter is set.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(m_panelWidth, m_panelHeight);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_cycleTimer.setInterval(kCycleMs);
    connect(&m_cycleTimer, &QTimer::timeout, this, &CInspectorFrame::OnTimer);
    m_systemMenu = new QMenu(this);
    // Command 0 marks a separator, so no real command may have that number.
    const std::pair<int, unsigned> items[] = {
        {kCommunicationCommand, rtext::CommunicationMenu}, {0, 0}, {kHelpTopicsCommand, rtext::HelpTopics},
        {kAboutCommand, rtext::AboutMenu}};
    for (const auto& [command, text] : items) {
        if (command == 0) {
            m_systemMenu->addSeparator();
            continue;
        }
        connect(m_systemMenu->addAction(QString::fromStdString(RuntimeText(text))), &QAction::triggered, this,
                [this, command = command] { OnSysCommand(command); });
    }
    PlaceWindow();
}

void CInspectorFrame::OnSysCommand(int command)
{
    if (m_systemCommand)
        m_systemCommand(command);
}

void CInspectorFrame::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
}

CInspectorFrame::~CInspectorFrame() = default;

void CInspectorFrame::PlaceWindow()
{
    const QPoint stored = ReadStoredPosition();
    const QSize screen = ScreenSize();
    const WindowPosition position = PlaceStoredWindow(stored.x(), stored.y(), screen.width(), screen.height());
    // The position as placed, not as read, is what StorePositionIfMoved compares with, so a
    // correction by PlaceStoredWindow alone is not written back.
    m_storedPosition = QPoint(position.x, position.y);
    move(m_storedPosition);
}

void CInspectorFrame::StartCycleTimer()
{
    // Calling start() on a running QTimer would begin its interval anew and delay the next tick.
    if (!m_cycleTimer.isActive())
        m_cycleTimer.start();
}

void CInspectorFrame::StopCycleTimer()
{
    m_cycleTimer.stop();
}

void CInspectorFrame::SetPagePainter(std::function<void(QPainter&)> painter)
{
    m_pagePainter = std::move(painter);
    update();
}

void CInspectorFrame::OnTimer()
{
    // The runtime's start may outlast many intervals, so no timeout may come in until it has
    // returned. If it fails, the timer stays stopped and the put-off actions are not run.
    if (!m_ticker.IsStarted()) {
        StopCycleTimer();
        const bool started = TickOnce();
        if (!started) {
            PostClose();
            return;
        }
        StartCycleTimer();
        update();
        RunAfterTickActions();
        return;
    }
    if (!TickOnce())
        PostClose();
    update();
    RunAfterTickActions();
}

bool CInspectorFrame::TickOnce()
{
    m_inTick = true;
    const bool going = m_ticker.Tick();
    m_inTick = false;
    return going;
}

void CInspectorFrame::RunAfterTick(std::function<void()> action)
{
    if (m_inTick) {
        m_afterTick.push_back(std::move(action));
        return;
    }
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void CInspectorFrame::RunAfterTickActions()
{
    // An action may open a dialog, in which later ticks run and add actions of their own.
    std::vector<std::function<void()>> actions;
    // The member is emptied before the loop, so an action added meanwhile waits in m_afterTick for
    // a later call and cannot upset the iteration here.
    actions.swap(m_afterTick);
    for (const std::function<void()>& action : actions)
        action();
}

void CInspectorFrame::PostClose()
{
    // Queued, so that closeEvent runs from the event loop and not in the middle of OnTimer, which
    // still has its repaint and put-off actions to do.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CInspectorFrame::RequestClose()
{
    // On a first request closeEvent only asks for the quit and leaves dialogs open, so they have
    // to be cancelled here.
    CancelDialogs();
    close();
}

void CInspectorFrame::ToggleFullScreen()
{
    if (!m_fullScreen) {
        m_savedGeometry = geometry();
        setWindowFlag(Qt::FramelessWindowHint, true);
        // A window without a frame has its client area at its own corner, so the page stays where
        // it was on the desktop. Only a screen of exactly the panel's size is filled from 0,0: an
        // 800 x 600 panel moves there on an 800 x 600 screen, but not on a larger one.
        QPoint corner = m_savedGeometry.topLeft();
        if (ScreenSize() == QSize(m_panelWidth, m_panelHeight))
            corner = QPoint(0, 0);
        move(corner);
        m_fullScreen = true;
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        move(m_savedGeometry.topLeft());
        m_fullScreen = false;
    }
    // Changing window flags hides a Qt window, so it must be shown again.
    show();
    update();
}

void CInspectorFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_pagePainter)
        m_pagePainter(painter);
    else
        painter.fillRect(rect(), Qt::black);
}

void CInspectorFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_leftDown = true;
    const QPoint at = event->position().toPoint();
    g_inputQueue.PushPress(at.x(), at.y());
}

void CInspectorFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is a second press.
    mousePressEvent(event);
}

void CInspectorFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_leftDown = false;
    g_inputQueue.PushRelease();
}

void CInspectorFrame::mouseMoveEvent(QMouseEvent* event)
{
    // Qt also reports moves while another button is held; those are no touch.
    if (!m_leftDown)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    g_inputQueue.PushMove(at.x(), at.y());
}

void CInspectorFrame::keyPressEvent(QKeyEvent* event)
{
    if (const int number = FunctionKeyNumber(*event); number != 0) {
        // The held key repeats by the touch's own rules, not by the keyboard's.
        QPoint at;
        // A key press starts no touch while the mouse or another function key holds one. With F1
        // held, F2 pushes nothing, and its release is ignored too because m_heldFunctionKey is
        // still 1.
        if (!event->isAutoRepeat() && m_heldFunctionKey == 0 && !m_leftDown && m_functionKeys &&
            m_functionKeys(number, at)) {
            m_heldFunctionKey = number;
            g_inputQueue.PushPress(at.x(), at.y());
        }
        event->accept();
        return;
    }
    const int character = PanelCharacter(*event);
    if (character < 0)
        return QWidget::keyPressEvent(event);
    g_inputQueue.PushCharacter(static_cast<uint8_t>(character));
}

void CInspectorFrame::keyReleaseEvent(QKeyEvent* event)
{
    const int number = FunctionKeyNumber(*event);
    if (number == 0)
        return QWidget::keyReleaseEvent(event);
    // Keyboard repeat can send releases while the key is still down; they must not end the touch.
    if (!event->isAutoRepeat() && number == m_heldFunctionKey) {
        m_heldFunctionKey = 0;
        g_inputQueue.PushRelease();
    }
    event->accept();
}

void CInspectorFrame::closeEvent(QCloseEvent* event)
{
    if (!IsQuitRequested()) {
        RequestQuit();
        event->ignore();
        return;
    }
    StopCycleTimer();
    StorePositionIfMoved();
    CancelDialogs();
    event->accept();
}

// A dialog of the window open meanwhile is cancelled, so that nothing it holds keeps the
// window, or the program, from ending.
void CInspectorFrame::CancelDialogs()
{
    // The search is recursive, so a dialog opened from another dialog is cancelled as well.
    for (QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible())
            dialog->reject();
}

void CInspectorFrame::StorePositionIfMoved()
{
    const QPoint position = m_fullScreen ? m_savedGeometry.topLeft() : pos();
    if (position == m_storedPosition)
        return;
    // Noted before writing, so a further close at the same place writes nothing.
    m_storedPosition = position;
    WriteStoredPosition(position);
}
