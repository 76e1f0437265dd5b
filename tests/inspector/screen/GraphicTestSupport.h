#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QRect>

#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/GraphicHost.h"

namespace screentest {

// A host whose clock moves only while messages are processed, that records the timer,
// the beeps and the boxes, and that can be told to quit at a time.
class RecordingHost : public CGraphicHost {
public:
    int64_t now = 1000;
    int64_t quitAt = -1;  // the clock time from which the program quits, -1 never
    int stops = 0;
    int starts = 0;
    int pumps = 0;
    int repaints = 0;
    int closes = 0;
    std::vector<std::pair<int, int>> beeps;
    struct Box {
        std::string text;
        std::string caption;
        bool owned = false;
    };
    std::vector<Box> boxes;

    void RequestRepaint() override { ++repaints; }
    void StopCycleTimer() override { ++stops; }
    void StartCycleTimer() override { ++starts; }
    int64_t MonotonicMs() override { return now; }
    bool ProcessMessages(int longestWaitMs) override
    {
        ++pumps;
        now += longestWaitMs > 0 ? longestWaitMs : 1;
        return quitAt < 0 || now < quitAt;
    }
    void Beep(int frequency, int durationMs) override { beeps.emplace_back(frequency, durationMs); }
    void ShowFatalErrorBox(const std::string& text, const std::string& caption, bool owned) override
    {
        boxes.push_back(Box{text, caption, owned});
    }
    void CloseWindow() override { ++closes; }
};

// 256 colours that all differ: red is the index.
std::array<PaletteEntry, 256> DistinctPalette();

// Initialises the interface on the palette with the font table of the host's size.
bool InitPanel(CGdiGraphicInterface& graphic, RecordingHost& host, int width = 640, int height = 480,
               int paletteCount = 256);

// The pixels of the active page that show a palette index.
std::vector<QPoint> PixelsOfColor(CGdiGraphicInterface& graphic, int index);
// The smallest rectangle holding the pixels, empty for none.
QRect BoundsOf(const std::vector<QPoint>& pixels);

}  // namespace screentest
