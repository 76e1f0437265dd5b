#pragma once

#include <array>
#include <string>

#include "designer/model/OneTagInfo.h"

class CVfBargraph;

// The decisions of the bargraph sheet that need no window.
namespace BargraphSheetRules {

// The values of the general page, other than the tag.
struct GeneralValues {
    int delayedTouch = 0;
    int doubleTouch = 0;
    int keptOption = 0;
    int direction = 0;
    int function = 0;
    int frameChoice = 0;
    int scaleA = 0;
    int scaleB = 0;
    int scaleColor = 0;
    int scaleDivisions = 1;
};

// The record's values; the frame on its button (FrameChoice).
GeneralValues LoadGeneral(const CVfBargraph& record);
// Into the record: the first frame button stores the sunken frame without a function,
// the raised one with a function; the touch options are stored whatever the function.
void StoreGeneral(const GeneralValues& values, CVfBargraph& record);

// The scale divisions the spin and edit offer.
inline constexpr int kMinScaleDivisions = 1;
inline constexpr int kMaxScaleDivisions = 100;

// The captions of the scale check boxes (1139, 1140) by the bar's direction: 33048 and
// 33049 for directions 0 and 1, 33050 and 33051 for 2 and 3.
struct ScaleCaptions {
    unsigned scaleA;
    unsigned scaleB;
};
ScaleCaptions ScaleCaptionsOf(int direction);

// The three limit marks; their 2-bit sources lie in the mark-source word from bit 0 on.
enum Mark { kLower = 0, kMiddle = 1, kUpper = 2 };
inline constexpr int kMarkCount = 3;
// Sources of a mark.
inline constexpr int kNoMark = 0;
inline constexpr int kConstantMark = 1;
inline constexpr int kTagMark = 2;

int MarkSource(int markModes, int mark);
int WithMarkSource(int markModes, int mark, int source);
bool MarksOn(int markModes);
// The source radio of a mark: 1 (tag) exactly when its source is a tag.
int SourceRadioOf(int markModes, int mark);
// The source a radio gives: 1 a tag, else a constant.
int SourceOfRadio(int radio);
// Switching the marks on takes every mark's source from its radio; switching them off
// clears the three sources and keeps any higher bits.
int SwitchMarks(int markModes, bool on, const std::array<int, kMarkCount>& sourceRadios);

// The constant a mark takes from the bargraph's tag while the marks are off: the upper
// mark the highest of the tag's values (its maximum), the lower and middle marks the
// lowest (its minimum), cut to the 32 bits of the record.
int DefaultMarkConstant(const COneTagInfo& tag, int mark, const COneTagInfo::ProjectView* project);

// The values of the options page.
struct OptionValues {
    std::array<int, kMarkCount> constants{};
    std::array<std::string, kMarkCount> tags;
    int backColor = 0;
    int barColor1 = 0;
    int barColor2 = 0;
    int barColor3 = 0;
    int options = 0;
    int markModes = 0;
};
OptionValues LoadOptions(const CVfBargraph& record);
void StoreOptions(const OptionValues& values, CVfBargraph& record);

// The check of the options page before it is left or applied: with the marks on and both
// the lower and the upper mark constants, the lower constant must lie below the upper one
// (signed). 0 when the values pass, else the message (911).
unsigned CheckMarkOrder(const OptionValues& values);

// The input class of the constant edits: digits only for a tag of another format than
// signed decimal that is no double word, else digits and a minus sign (also without a tag).
int ConstantInputClass(const COneTagInfo* tag);

// The option word of the three blink check boxes (1542 bit 0, 1543 bit 1, 1544 bit 2).
int OptionWord(bool bit0, bool bit1, bool bit2);
bool OptionBit(int options, int bit);

// One preview of the options page: a value of the general page's tag in a bar colour
// (1 or 3).
struct MarkPreview {
    int control;
    int limitValue;
    int barColor;
};
const std::array<MarkPreview, 4>& MarkPreviews();

}  // namespace BargraphSheetRules
