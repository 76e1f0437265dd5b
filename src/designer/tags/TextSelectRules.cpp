#include "designer/tags/TextSelectRules.h"

#include <cctype>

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
    return (foreground & 0xFFFFFFu) == kLightGrey ? 0 : kLightGrey;
}

unsigned OfferedCategories(bool textObject)
{
    unsigned offered = kFont | kFontSize | kAlignment | kForeColor | kBackColor | kTextNumber;
    if (!textObject)
        offered |= kOption1 | kOption2;
    return offered;
}

bool AcceptsStateNumber(const std::string& text, int states, int* number)
{
    if (text.empty() || text.size() > 9)
        return false;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > states - 1)
        return false;
    *number = value;
    return true;
}

}  // namespace TextSelectRules
