#pragma once

#include <QString>

// The decisions of the character keyboard bar that need no window: its sizes from the
// profile, the code a button types, what a code does in the text, the tooltips.
namespace KeyBarRules {

inline constexpr const char* kSection = "Keyboard Toolbar";
inline constexpr const char* kXEntry = "X";
inline constexpr const char* kYEntry = "Y";
inline constexpr const char* kButtonSizeEntry = "button Size";
inline constexpr const char* kFontSizeEntry = "font Size";
inline constexpr int kDefaultButtonSize = 27;
inline constexpr int kFirstCharCommand = 1000;
inline constexpr int kSwitchCommand = 2000;
inline constexpr int kCharButtons = 128;
inline constexpr int kFrameWidth = 449;
inline constexpr int kFrameHeight = 178;

struct Sizes {
    int buttonWidth = 0;
    int buttonHeight = 0;
    int imageSize = 0;
    int cellWidth = 0;
    int cellHeight = 0;
};

// The stored button size, 27 (to be stored) when missing or 0 or less.
int ButtonSize(int stored, bool* storeDefault);
// Button (size, size - 1), image (size - 7), cell (button width - 7, height - 6).
Sizes SizesOf(int buttonSize);
// The stored glyph height, the cell height - 4 (to be stored) when missing or 0 or less.
int GlyphHeight(int stored, int cellHeight, bool* storeDefault);

// The buttons of the bar: the 128 characters and the switch.
inline constexpr int kBarButtons = kCharButtons + 1;
// The columns the buttons wrap into: as many as the width holds (at least 1); for a height
// (the bottom edge dragged), as few as let the rows it holds take every button.
int ColumnsForWidth(int width, int buttonWidth);
int ColumnsForHeight(int height, int buttonHeight);
// The size of the wrapped buttons in that many columns.
struct GridSize {
    int width = 0;
    int height = 0;
};
GridSize WrappedSize(int columns, int buttonWidth, int buttonHeight);

// The code a character button types: command - 1000 + offset.
int CharCode(int command, int offset);
// The half the switch shows next: 128 becomes 0, 0 becomes 128.
int ToggleOffset(int offset);

// What a code does in the text: 8 deletes before the caret, 13 breaks the line, the other
// control codes (0 to 31, 127) nothing, since a 0 would cut the stored text and a TAB
// breaks the exports; every other code is typed.
enum class KeyAction { Type, Backspace, LineBreak, Nothing };
KeyAction ActionOfCode(int code);

// A code that only leads a double-byte character in the code page (932, 936, 949, 950,
// 1361): its button shows nothing and is disabled.
bool IsLeadByte(int codePage, int code);

// The stored position is used only when both coordinates are non-zero.
bool UsesStoredPosition(int x, int y);

// The switch button's tooltip: 811 while the upper half (offset 128) is shown, else 812.
unsigned SwitchTooltip(int offset);
// Tooltips are cut to 39 characters.
QString CutTooltip(const QString& tip);

}  // namespace KeyBarRules
