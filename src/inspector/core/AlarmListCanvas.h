#pragma once

#include <cstdint>
#include <string_view>

// Where the alarm list object draws: the display page of the panel, given by the screen
// layer. Colours are palette indexes; rectangles include their right and bottom edges.
class CAlarmListCanvas {
public:
    virtual ~CAlarmListCanvas() = default;
    // False when the font is not in the font table; the font in use stays.
    virtual bool SelectFont(int font) = 0;
    virtual int FontHeight() = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual void Fill(int x1, int y1, int x2, int y2, uint8_t colour) = 0;
    virtual void Text(int x, int y, std::string_view text, uint8_t colour) = 0;
    virtual void HorizontalLine(int x1, int x2, int y, uint8_t colour) = 0;
};
