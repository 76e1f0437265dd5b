#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GraphicTestSupport.h"
#include "MaskFixtures.h"
#include "inspector/core/RuntimeTestSupport.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/MaskManager.h"

namespace screentest {

// Frame colours of the tests: normal outline, light, dark, then pressed.
inline constexpr uint8_t kOutline = 1;
inline constexpr uint8_t kLight = 2;
inline constexpr uint8_t kDark = 3;
inline constexpr uint8_t kPressedOutline = 4;

// The mask manager on an initialised panel with a tag image of hand-written tables:
//   bits (type 1) 0..2, initial 0;
//   words (type 6): 0 unsigned 0..1000 with display limits 800 (first) and 200 (second),
//                   1 BCD 0..9999.
// Project texts come from the texts map; page 0 is the display.
class ObjectTest : public test::RuntimeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the mask as number 1 and shows it.
    void Show(const std::vector<RecordBytes>& statics, const std::vector<RecordBytes>& objects,
              uint8_t backColor = 0, uint8_t backFlags = 0);
    int Pixel(int x, int y);
    // Pixels of the colour inside x1..x2 - 1, y1..y2 - 1, and outside of it.
    int CountInside(int color, int x1, int y1, int x2, int y2);
    int CountOutside(int color, int x1, int y1, int x2, int y2);
    // A touch on the point and its release, each with the input it asks for.
    void Tap(int x, int y);
    bool Reported(const std::string& part) const;

    RecordingHost host;
    CGdiGraphicInterface graphic{&host};
    CTagImage tagImage;
    CMaskManager manager;
    std::map<int, std::string> texts;
};

}  // namespace screentest
