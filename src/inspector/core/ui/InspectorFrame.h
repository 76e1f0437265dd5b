#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "inspector/core/RuntimeTicker.h"

class QMenu;
class QPainter;

// The window that stands for the panel's screen: a fixed client area of the panel's size
// showing the display page, mouse clicks as touches and typed characters as panel keys,
// the 50 ms cycle timer, full screen, and the quit in two steps (a close request only sets
// the quit character; the next cycle ends the runtime and closes the window).
class CInspectorFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCycleMs = 50;

    CInspectorFrame(std::string className, int panelWidth, int panelHeight, QWidget* parent = nullptr);
    ~CInspectorFrame() override;

    const std::string& ClassName() const { return m_className; }
    void StartCycleTimer();
    void StopCycleTimer();
    bool IsCycleTimerRunning() const { return m_cycleTimer.isActive(); }
    QTimer& CycleTimer() { return m_cycleTimer; }
    // The first tick has started the runtime.
    bool IsRuntimeStarted() const { return m_ticker.IsStarted(); }
    void ToggleFullScreen();
    bool IsFullScreenMode() const { return m_fullScreen; }

    // Draws the display page into the window.
    void SetPagePainter(std::function<void(QPainter&)> painter);
    // One tick of the cycle timer: the first starts the runtime with the timer held.
    void OnTimer();
    // Runs the action once the tick running now has returned, never inside it (a tick may
    // pass waiting window events on); outside a tick it runs from the event loop.
    void RunAfterTick(std::function<void()> action);
    // A close request from outside: the window closes at once when the quit character is
    // set, otherwise by the next cycle. It never waits, since it may come in during a wait
    // of the runtime.
    void RequestClose();

    // The window's own menu, opened by the right mouse button or the menu key: the
    // desktop's system menu cannot take items, so its commands live here.
    static constexpr int kCommunicationCommand = 101;
    static constexpr int kHelpTopicsCommand = 103;
    static constexpr int kAboutCommand = 102;
    QMenu* SystemMenu() const { return m_systemMenu; }
    // Receives the command of the item chosen.
    void SetSystemCommandHandler(std::function<void(int)> handler) { m_systemCommand = std::move(handler); }
    void OnSysCommand(int command);

    // F1 to F12 touch the function keys of the mask on screen: the locator gives the point
    // of key n (1..12), or false when the mask has no such key. The key is held as long as
    // the PC key is.
    static constexpr int kFunctionKeys = 12;
    using FunctionKeyLocator = std::function<bool(int number, QPoint& at)>;
    void SetFunctionKeyLocator(FunctionKeyLocator locator) { m_functionKeys = std::move(locator); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceWindow();
    void StorePositionIfMoved();
    void CancelDialogs();
    bool TickOnce();
    void RunAfterTickActions();
    void PostClose();

    std::string m_className;
    int m_panelWidth;
    int m_panelHeight;
    QPoint m_storedPosition;
    QTimer m_cycleTimer;
    CRuntimeTicker m_ticker;
    std::function<void(QPainter&)> m_pagePainter;
    bool m_fullScreen = false;
    QRect m_savedGeometry;
    bool m_leftDown = false;
    QMenu* m_systemMenu = nullptr;
    std::function<void(int)> m_systemCommand;
    bool m_inTick = false;
    std::vector<std::function<void()>> m_afterTick;
    FunctionKeyLocator m_functionKeys;
    // The PC function key whose touch is held, 0 none.
    int m_heldFunctionKey = 0;
};
