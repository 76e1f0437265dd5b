#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "inspector/core/RuntimeParts.h"
#include "inspector/core/ui/GraphicMessageView.h"

class CGraphicFontTarget;
class CGraphicHost;
class CInspectorFrame;
class QPainter;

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
    void ClearDisplayPage() override;
    uint16_t PageWidth() const override;
    uint16_t PageHeight() const override;
    void ToggleFullScreen() override;
    void Delay(uint16_t milliseconds) override;
    void ShowVersionMismatch() override;

private:
    CInspectorFrame* m_frame = nullptr;
    std::unique_ptr<CGraphicFontTarget> m_fonts;
    CGraphicMessageView m_messages;
};

// The maker of the graphics interface among the runtime objects.
void InstallWindowObjectMakers();
