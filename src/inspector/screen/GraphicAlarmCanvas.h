#pragma once

#include "inspector/core/AlarmListCanvas.h"

// The alarm list object draws on the active page of the runtime's graphics interface.
class CGraphicAlarmCanvas : public CAlarmListCanvas {
public:
    bool SelectFont(int font) override;
    int FontHeight() override;
    int TextWidth(std::string_view text) override;
    void Fill(int x1, int y1, int x2, int y2, uint8_t colour) override;
    void Text(int x, int y, std::string_view text, uint8_t colour) override;
    void HorizontalLine(int x1, int x2, int y, uint8_t colour) override;
};

class CAlarmManager;
// The alarm manager draws through the graphics, beeps through them and opens help texts in
// the help window of the mask shown.
void ConnectAlarmsToScreen(CAlarmManager& alarms);
