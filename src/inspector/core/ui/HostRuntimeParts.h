#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "inspector/core/RuntimeParts.h"
#include "inspector/core/ui/GraphicMessageView.h"
#include "inspector/core/ui/PlcObjectMakers.h"

class CGraphicFontTarget;
class CGraphicHost;
class CInspectorFrame;
class QPainter;
class QPoint;

// The runtime's steps that need the program around it: the panel graphics in the window,
// its full-screen switch, and waits that hold the cycle timer.
class CHostRuntimeParts : public CRuntimeParts {
public:
    CHostRuntimeParts();
    ~CHostRuntimeParts() override;

    void SetFrame(CInspectorFrame* frame) { m_frame = frame; }
    // The graphics on the panel's size with the project's palette, shown by the host;
    // false after the fatal error that ends the start.
    bool InitRuntimeGraphics(CGraphicHost* host);
    // Draws the display page.
    void PaintDisplayPage(QPainter& painter) const;

    bool LoadProjectHeader() override;
    bool LoadProject() override;
    bool InitTrendArchives() override;
    bool StartChannels() override;
    void ReadAllPlcData() override;
    void SetChannelEntryMask() override;
    void TickReadTimers() override;
    bool ShowEntryMask() override;
    void CyclicRefresh() override;
    uint16_t ScreenSaverMinutes() const override;
    uint16_t InactivityMask() const override;
    void ChangeToInactivityMask(uint16_t mask) override;
    void HandleInput(int32_t x, int32_t y, uint8_t& inputChar) override;
    void SetSystemWindowPosition(int window, uint16_t x, uint16_t y) override;
    void ResetPopupButton() override;
    void ExchangeAndRefresh() override;
    void ClearDisplayPage() override;
    uint16_t PageWidth() const override;
    uint16_t PageHeight() const override;
    void ToggleFullScreen() override;
    void ShowAboutBox() override;
    void OpenCommunicationDialog() override;
    void Delay(uint16_t milliseconds) override;
    void ShowVersionMismatch() override;

private:
    // A dialog of the window's menu opened from the cycle: the cycle timer is held while
    // it is open, so the cycle never runs inside itself.
    void RunMenuCommand(int command);

    CInspectorFrame* m_frame = nullptr;
    std::unique_ptr<CGraphicFontTarget> m_fonts;
    CGraphicMessageView m_messages;
    CPlcWaitPump m_waitPump;
};

// Where the window's function key n touches the mask on screen.
bool LocateFunctionKey(int number, QPoint& at);

// The makers of the graphics interface, the mask manager, the system functions and the PLC
// parts among the runtime objects.
void InstallWindowObjectMakers();
