#pragma once

#include <cstdint>
#include <string>

#include "inspector/core/RuntimeParts.h"

class CInspectorFrame;

// The runtime's steps that need the program around it: the window's full-screen switch,
// waits that hold the cycle timer, and the panel's size and title for the window.
class CHostRuntimeParts : public CRuntimeParts {
public:
    static constexpr uint16_t kDefaultPanelWidth = 640;
    static constexpr uint16_t kDefaultPanelHeight = 480;

    void SetFrame(CInspectorFrame* frame) { m_frame = frame; }

    uint16_t PanelWidth() const;
    uint16_t PanelHeight() const;
    std::string ProjectTitle() const;

    void ToggleFullScreen() override;
    void Delay(uint16_t milliseconds) override;
    void ShowVersionMismatch() override;

private:
    CInspectorFrame* m_frame = nullptr;
};
