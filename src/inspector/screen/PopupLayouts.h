#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inspector/screen/GraphicTypes.h"

// One key of a popup window: its rectangle in page pixels, its label and its key code.
struct SPopupKey {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    std::string label;
    uint16_t code = 0;

    // A key without width or height is neither drawn nor pressed.
    bool IsEmpty() const { return right == left || bottom == top; }
    PanelRect Rect() const { return PanelRect{left, top, right, bottom}; }
};
using PopupKeys = std::vector<SPopupKey>;

// The key codes the popup windows act on; characters are 0x0400 + the character.
namespace PopupCode {
inline constexpr uint16_t Character = 0x0400;
inline constexpr uint16_t Delete = 1032;
inline constexpr uint16_t Return = 1037;
inline constexpr uint16_t Escape = 1051;
inline constexpr uint16_t Sign = 1069;
inline constexpr uint16_t Point = 1070;
inline constexpr uint16_t Clear = 1152;
inline constexpr uint16_t Ctrl = 1153;
inline constexpr uint16_t Cap = 1154;
inline constexpr uint16_t StepDown = 1160;
inline constexpr uint16_t StepDownTen = 1161;
inline constexpr uint16_t StepUp = 1162;
inline constexpr uint16_t StepUpTen = 1163;
inline constexpr uint16_t ListUp = 0;
inline constexpr uint16_t ListDown = 1;
inline constexpr uint16_t ListPageUp = 2;
inline constexpr uint16_t ListPageDown = 3;
inline constexpr uint16_t Rename = 260;
inline constexpr uint16_t ListAction = 2048;
inline constexpr uint16_t BootNext = 99;
inline constexpr uint16_t BootRestore = 0xFF10;
inline constexpr uint16_t LoginUser = 0xFF00;
inline constexpr uint16_t LoginLevel = 0xFF01;
inline constexpr uint16_t LoginPassword = 0xFF02;
inline constexpr uint16_t LoginNewPassword = 0xFF03;
inline constexpr uint16_t LoginSecondPassword = 0xFF04;
inline constexpr uint16_t Title = 0xFFFF;
inline constexpr uint16_t WholeWindow = 0xFFFE;
}  // namespace PopupCode

// Where a layout is placed: the window origin and the scale (numerator / denominator).
struct SLayoutPlace {
    int originX = 0;
    int originY = 0;
    int numerator = 1;
    int denominator = 1;
};

// left = origin x + x * num / den, right = origin x + (x + width) * num / den, top and
// bottom alike, in integer arithmetic with the multiplication first.
void SetKeyRect(SPopupKey& key, const SLayoutPlace& place, int x, int y, int width, int height, uint16_t code,
                std::string label);

// The layouts of the popup windows in layout units (keys 0 to 2 are fields or empty, key
// 3 the title). The numeric keyboard's key right of "0" is the point for kind 9 and the
// clear key for the others; the text keyboard by its mode (0 lower case and digits, 1
// upper case and symbols, 2 control characters); the list window by its list kind; the
// BOOT page by the backup state.
PopupKeys BuildNumericKeyboard(const SLayoutPlace& place, int kind);
PopupKeys BuildSelectKeyboard(const SLayoutPlace& place);
PopupKeys BuildStepKeyboard(const SLayoutPlace& place);
PopupKeys BuildTextKeyboard(const SLayoutPlace& place, int mode);
PopupKeys BuildListWindow(const SLayoutPlace& place, int listKind);
PopupKeys BuildBootPage(const SLayoutPlace& place, int backupState);
// The labels of the login window's three fields (the first, second and third text of the
// user manager); a field the login mode does not use is empty.
struct SLoginLabels {
    std::string first;
    std::string second;
    std::string third;
};
// The words the fields of a login mode are labelled with before anything is entered.
SLoginLabels LoginFieldWords(int loginMode);
PopupKeys BuildLoginWindow(const SLayoutPlace& place, int loginMode, const SLoginLabels& labels);
