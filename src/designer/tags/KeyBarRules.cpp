/*
 * Turns profile values, bar dimensions and character codes into layout figures and key decisions;
 * it holds no state. A stored size is defaulted first, and the other sizes are derived from it. A
 * dragged width or height becomes a column count, from which the wrapped size follows.
 */
#include "designer/tags/KeyBarRules.h"

#include <algorithm>

#include "designer/base/TextResources.h"

namespace KeyBarRules {

namespace {
constexpr int kTooltipLength = 39;
constexpr int kUpperHalf = 128;
}  // namespace

int ButtonSize(int stored, bool* storeDefault)
{
    // The flag is written in both cases, so the caller need not preset it; null skips it.
    if (storeDefault)
        *storeDefault = stored <= 0;
    return stored <= 0 ? kDefaultButtonSize : stored;
}

Sizes SizesOf(int buttonSize)
{
    // Size 27 gives a 27 by 26 button, a 20 image and a 20 by 20 cell.
    Sizes sizes;
    sizes.buttonWidth = buttonSize;
    sizes.buttonHeight = buttonSize - 1;
    sizes.imageSize = buttonSize - 7;
    sizes.cellWidth = sizes.buttonWidth - 7;
    sizes.cellHeight = sizes.buttonHeight - 6;
    return sizes;
}

int GlyphHeight(int stored, int cellHeight, bool* storeDefault)
{
    if (storeDefault)
        *storeDefault = stored <= 0;
    return stored <= 0 ? cellHeight - 4 : stored;
}

int ColumnsForWidth(int width, int buttonWidth)
{
    return buttonWidth > 0 ? std::clamp(width / buttonWidth, 1, kBarButtons) : 1;
}

int ColumnsForHeight(int height, int buttonHeight)
{
    const int rows = buttonHeight > 0 ? std::clamp(height / buttonHeight, 1, kBarButtons) : 1;
    // Rounds up so that the rows hold all buttons: height 178 with 26 high buttons gives 6 rows,
    // so 134 / 6 = 22 columns.
    return (kBarButtons + rows - 1) / rows;
}

GridSize WrappedSize(int columns, int buttonWidth, int buttonHeight)
{
    // The clamp also keeps the divisor below from being 0. 16 columns need 144 / 16 = 9 rows.
    columns = std::clamp(columns, 1, kBarButtons);
    const int rows = (kBarButtons + columns - 1) / columns;
    return {columns * buttonWidth, rows * buttonHeight};
}

int CharCode(int command, int offset)
{
    return command - kFirstCharCommand + offset;
}

int ToggleOffset(int offset)
{
    return offset == kUpperHalf ? 0 : kUpperHalf;
}

KeyAction ActionOfCode(int code)
{
    // 8 and 13 are tested first because the range check below would swallow them.
    if (code == 8)
        return KeyAction::Backspace;
    if (code == 13)
        return KeyAction::LineBreak;
    if (code < 32 || code == 127 || code > 255)
        return KeyAction::Nothing;
    return KeyAction::Type;
}

bool IsLeadByte(int codePage, int code)
{
    switch (codePage) {
    case 932:
        return (code >= 0x81 && code <= 0x9F) || (code >= 0xE0 && code <= 0xFC);
    case 936:
    case 949:
    case 950:
        return code >= 0x81 && code <= 0xFE;
    case 1361:
        return (code >= 0x84 && code <= 0xD3) || (code >= 0xD8 && code <= 0xDE) || (code >= 0xE0 && code <= 0xF9);
    default:
        return false;
    }
}

bool UsesStoredPosition(int x, int y)
{
    return x != 0 && y != 0;
}

unsigned SwitchTooltip(int offset)
{
    return offset == kUpperHalf ? TextId(811) : TextId(812);
}

QString CutTooltip(const QString& tip)
{
    return tip.left(kTooltipLength);
}

}  // namespace KeyBarRules
