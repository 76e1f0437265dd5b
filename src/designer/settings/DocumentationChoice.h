#pragma once

#include <string>
#include <vector>

// What the project documentation prints: ten parts chosen by their boxes, the masks
// chosen for the mask parts and the languages chosen for the text parts. The rows of the
// two lists are the caller's: a row stands for one mask or one language with a text file.
namespace Documentation {

enum class Section {
    PanelSettings,
    TagList,
    BlockList,
    Passwords,
    MaskInfo,
    Palette,
    StandardTexts,
    ErrorTexts,
    HelpTexts,
    MaskGraphics,
};

struct Choice {
    bool panelSettings = false;
    bool tagList = false;
    bool blockList = false;
    bool passwords = false;
    bool maskInfo = false;
    bool maskGraphics = false;
    bool palette = false;
    bool standardTexts = false;
    bool errorTexts = false;
    bool helpTexts = false;
    // One flag per row of the mask list and of the language list.
    std::vector<bool> masks;
    std::vector<bool> languages;

    bool operator==(const Choice&) const = default;
};

// One printed part: a mask part names its mask row, a text part its language row; the
// others have row -1.
struct Step {
    Section section = Section::PanelSettings;
    int row = -1;
    bool operator==(const Step&) const = default;
};

// The mask list takes a selection while a mask part is chosen, the language list while a
// text part is chosen.
bool IsMaskListEnabled(const Choice& choice);
bool IsLanguageListEnabled(const Choice& choice);
// Printing needs a part that stands alone, or a chosen mask with a mask part, or a chosen
// language with a text part: choosing masks or languages alone prints nothing.
bool CanPrint(const Choice& choice);
// A list whose parts are all cleared loses its selection.
void DropUnusedSelections(Choice& choice);

// The parts in the order they print: panel settings, tag list, data-block list, password
// report, the mask information of each chosen mask in list order, the palette, then for
// each chosen language in list order its standard, error and help texts. The mask
// graphics of each chosen mask come last, each on a page of its own.
std::vector<Step> PrintSteps(const Choice& choice);

// The palette and the text lists print upright, every other part on its side.
bool IsPortrait(Section section);

}  // namespace Documentation
