/*
 * Makes three small choices for the text page from their arguments alone, with no state between
 * calls.
 */
#include "designer/tags/TextSelectRules.h"


namespace TextSelectRules {

namespace {
// The attribute bits of the state attribute dialog.
constexpr unsigned kFont = 0x1;
constexpr unsigned kFontSize = 0x2;
constexpr unsigned kAlignment = 0x4;
constexpr unsigned kForeColor = 0x8;
constexpr unsigned kOption1 = 0x10;
constexpr unsigned kBackColor = 0x20;
constexpr unsigned kOption2 = 0x40;
constexpr unsigned kTextNumber = 0x100;
}  // namespace

int ShownStateIndex(int current)
{
    return current < 0 ? 0 : current;
}

uint32_t PreviewBackground(uint32_t foreground, uint32_t background, bool backgroundOff)
{
    if (!backgroundOff)
        return background;
    // The mask drops the top byte, so 0xFFC0C0C0 also counts as light grey and gives black;
    // without that switch such text would vanish against its background.
    return (foreground & 0xFFFFFFu) == kLightGrey ? 0 : kLightGrey;
}

unsigned OfferedCategories(bool textObject)
{
    unsigned offered = kFont | kFontSize | kAlignment | kForeColor | kBackColor | kTextNumber;
    // A text object gets 0x12F, any other object 0x17F.
    if (!textObject)
        offered |= kOption1 | kOption2;
    return offered;
}

}  // namespace TextSelectRules
