#pragma once

#include <array>
#include <string>

#include "designer/model/OneTagInfo.h"

class CVfValueDisplay;
class CVfValueEntry;

// The decisions of the value display and value entry sheets that need no window.
namespace ValueSheetRules {

// The three states: a value above the tag's upper limit, between the limits, below the
// lower limit. Their labels are texts 33102, 33103 and 33104.
inline constexpr int kStateCount = 3;
const std::array<unsigned, kStateCount>& StateLabelIds();

// The positions of the tag's assigned text beside the value (combo box 1372).
inline constexpr int kTextPositionCount = 3;

// One preview of the general page: a value of the tag (COneTagInfo::LimitValue) in the
// look of one state.
struct Preview {
    int control;
    int limitValue;
    int state;
};
const std::array<Preview, 5>& Previews();
// The font size of the previews.
inline constexpr int kPreviewFontSize = 15;

// The text of a preview: the value in the tag's format and display width, zero-padded to
// that width with leading zeros.
std::string PreviewText(const COneTagInfo& tag, int limitValue, bool leadingZeros,
                        const COneTagInfo::ProjectView* project);

// The tag classes whose tags of list 0 the tag combo offers: the value display shows
// classes 0 and 2, the value entry classes 0 and 1.
struct TagClasses {
    bool class0;
    bool class2;
    bool class1;
};
TagClasses DisplayTagClasses();
TagClasses EntryTagClasses();

// The values of the general page, other than the tag and the states.
struct GeneralValues {
    int frameIndex = 0;
    int leadingZeros = 0;
    int textPosition = 0;
    // The value entry alone.
    int delayedTouch = 0;
    int doubleTouch = 0;
    int function = 0;
};

// The page's values of a record: the frame on its button (FrameChoice), the text
// position as the combo index (a stored value beyond the combo's entries shows the first).
GeneralValues Load(const CVfValueDisplay& record);
GeneralValues Load(const CVfValueEntry& record);

// The page's values into the record: the first frame button stores the sunken frame,
// for a value entry with an input function the raised one; the touch options and the
// function are stored whatever the function.
void Store(const GeneralValues& values, CVfValueDisplay& record);
void Store(const GeneralValues& values, CVfValueEntry& record);

// The value entry's touch options are offered only with an input function.
bool TouchOptionsEnabled(int function);

}  // namespace ValueSheetRules
