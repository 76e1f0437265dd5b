#pragma once

#include <cstdint>
#include <string>

// Where the system messages appear: the panel graphics, installed once the display page
// exists. Core code decides what is shown and where the start-up log stands; the view
// only draws.
class CSystemMessageView {
public:
    virtual ~CSystemMessageView() = default;

    // False until the display page exists; messages before are only returned and logged.
    virtual bool IsReady() const = 0;
    virtual int PageHeight() const = 0;
    // The height of the text wrapped in the log's text column.
    virtual int LogTextHeight(const std::string& text) const = 0;
    virtual void ClearDisplayPage() = 0;
    // One start-up log entry: the number prefix in the left column, the text beside it.
    virtual void DrawLogLine(const std::string& prefix, const std::string& text, int y, int height,
                             uint8_t colour) = 0;
    // The message as a box in the middle of the screen for the display time; the area
    // under it comes back afterwards unless restore is false.
    virtual void ShowBox(const std::string& message, uint8_t colour, uint16_t displayTimeMs, bool restore) = 0;
    // The fatal error box: stops the cycle and asks the window to close. Its result
    // (false) is the failure the caller returns.
    virtual bool FatalError(const std::string& text) = 0;
};
