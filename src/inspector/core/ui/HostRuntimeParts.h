#pragma once

#include <cstdint>
#include <string>

#include "inspector/core/RuntimeParts.h"

class CInspectorFrame;

// The runtime's steps that need the program around it: the window's full-screen switch
// and waits that hold the cycle timer.
class CHostRuntimeParts : public CRuntimeParts {
public:
    void SetFrame(CInspectorFrame* frame) { m_frame = frame; }

    void ToggleFullScreen() override;
    void Delay(uint16_t milliseconds) override;
    void ShowVersionMismatch() override;

private:
    CInspectorFrame* m_frame = nullptr;
};
