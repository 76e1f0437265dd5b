#pragma once

#include <string>

#include "inspector/core/SystemMessageView.h"

// The system messages on the panel graphics: the start-up log on the display page, boxes
// of the strip page's size in the middle of it, and the fatal error box.
class CGraphicMessageView : public CSystemMessageView {
public:
    bool IsReady() const override;
    int PageHeight() const override;
    int LogTextHeight(const std::string& text) const override;
    void ClearDisplayPage() override;
    void DrawLogLine(const std::string& prefix, const std::string& text, int y, int height, uint8_t colour) override;
    void ShowBox(const std::string& message, uint8_t colour, uint16_t displayTimeMs, bool restore) override;
    bool FatalError(const std::string& text) override;
};
