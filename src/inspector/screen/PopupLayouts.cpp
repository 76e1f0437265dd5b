/*
 * Builds the key lists of the popup windows. Each builder creates a list of fixed length, fills it
 * by index in layout units and leaves the keys it has no use for with an empty rectangle, so an
 * index means the same whether or not its neighbours are present. All rectangles go through
 * SetKeyRect, which applies the origin and scale of the given place. The login window is built in
 * two steps: LoginFieldWords gives the texts for a mode, and BuildLoginWindow places the fields
 * for that mode. No state is kept between calls.
 */
#include "inspector/screen/PopupLayouts.h"

#include <array>
#include <cctype>

namespace {

// The builders put the title at this index. CPopupWindow draws the title from its own constant of
// the same value and starts its hit test there, so the two must change together.
constexpr int kTitleKey = 3;

int16_t Scaled(int origin, int units, const SLayoutPlace& place)
{
    // The order of the operations matters: at 3 / 2 a distance of 44 gives 44 * 3 / 2 = 66, while
    // dividing first would give 44 * 1 = 44. The denominator must not be 0.
    return static_cast<int16_t>(origin + units * place.numerator / place.denominator);
}

uint16_t CharacterCode(char c)
{
    // The cast to uint8_t keeps a character above 127 from being sign-extended where char is
    // signed, which would pull the code below Character. '7' is 55, so its code is 1024 + 55 =
    // 1079, the number the numeric keyboard lists directly.
    return static_cast<uint16_t>(PopupCode::Character + static_cast<uint8_t>(c));
}

// A layout of count keys whose first keys (fields and the title) are empty.
PopupKeys EmptyLayout(size_t count)
{
    return PopupKeys(count);
}

void SetTitle(PopupKeys& keys, const SLayoutPlace& place, int width, int height)
{
    SetKeyRect(keys[kTitleKey], place, 4, 4, width, height, PopupCode::Title, "");
}

// The minimum and maximum fields of the numeric, select and step keyboards.
void SetLimitFields(PopupKeys& keys, const SLayoutPlace& place)
{
    SetKeyRect(keys[0], place, 4, 28, 78, 12, 0, "");
    SetKeyRect(keys[1], place, 84, 28, 78, 12, 0, "");
}

// The letter key of a text keyboard mode: lower case, upper case, or the control character.
void SetLetterKey(SPopupKey& key, const SLayoutPlace& place, int x, int y, char upper, int mode)
{
    // tolower is defined only for values that fit an unsigned char, hence the inner cast.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
    switch (mode) {
    case 0: SetKeyRect(key, place, x, y, 24, 24, CharacterCode(lower), std::string(1, lower)); break;
    case 1: SetKeyRect(key, place, x, y, 24, 24, CharacterCode(upper), std::string(1, upper)); break;
    default:
        // Keeping the low five bits turns a letter into its control character: 'C' is 0x43, so the
        // character is 0x03, the code 1027 and the label "^C".
        SetKeyRect(key, place, x, y, 24, 24, CharacterCode(static_cast<char>(upper & 0x1F)),
                   std::string("^") + upper);
        break;
    }
}

// Label and character are kept apart because they can differ: the quotation mark is labelled with
// two apostrophes and the underscore with two underscores.
struct SCharKey {
    const char* label;
    char character;
};

}  // namespace

void SetKeyRect(SPopupKey& key, const SLayoutPlace& place, int x, int y, int width, int height, uint16_t code,
                std::string label)
{
    // Right and bottom are scaled from the sum of position and size, not from a size already
    // rounded, so keys that meet in layout units still meet after scaling. With origin 10 and 3 /
    // 2, x 44 and width 34 give left 10 + 66 = 76 and right 10 + 117 = 127.
    key.left = Scaled(place.originX, x, place);
    key.right = Scaled(place.originX, x + width, place);
    key.top = Scaled(place.originY, y, place);
    key.bottom = Scaled(place.originY, y + height, place);
    key.code = code;
    key.label = std::move(label);
}

PopupKeys BuildNumericKeyboard(const SLayoutPlace& place, int kind)
{
    // The 19 keys are the four leading ones, the 14 of the table at indices 4 to 17, and the point
    // or clear key at index 18. A key added to the table needs a larger count here.
    PopupKeys keys = EmptyLayout(19);
    SetLimitFields(keys, place);
    SetTitle(keys, place, 158, 22);
    struct SKey {
        int x;
        int y;
        uint16_t code;
        const char* label;
    };
    // The digit codes are Character plus the digit's character code: 1072 is 1024 + 48 for "0" and
    // 1081 is 1024 + 57 for "9".
    static constexpr std::array<SKey, 14> kKeys = {{{4, 44, 1079, "7"},
                                                    {44, 44, 1080, "8"},
                                                    {84, 44, 1081, "9"},
                                                    {128, 44, PopupCode::Escape, "ESC"},
                                                    {4, 84, 1076, "4"},
                                                    {44, 84, 1077, "5"},
                                                    {84, 84, 1078, "6"},
                                                    {128, 84, PopupCode::Delete, "<<"},
                                                    {4, 124, 1073, "1"},
                                                    {44, 124, 1074, "2"},
                                                    {84, 124, 1075, "3"},
                                                    {128, 124, PopupCode::Return, "R\nE\nT"},
                                                    {44, 164, 1072, "0"},
                                                    {4, 164, PopupCode::Sign, "+/-"}}};
    size_t at = 4;
    for (const SKey& k : kKeys) {
        // RET spans two key rows: from 124 with height 74 it ends at 198, level with the bottom
        // row at 164 + 34.
        const int height = k.code == PopupCode::Return ? 74 : 34;
        SetKeyRect(keys[at++], place, k.x, k.y, 34, height, k.code, k.label);
    }
    // The loop has left the index at 18, the last key. Only kind 9 takes a decimal point, so the
    // other kinds use the place for clearing.
    if (kind == 9)
        SetKeyRect(keys[at], place, 84, 164, 34, 34, PopupCode::Point, ".");
    else
        SetKeyRect(keys[at], place, 84, 164, 34, 34, PopupCode::Clear, "C");
    return keys;
}

PopupKeys BuildSelectKeyboard(const SLayoutPlace& place)
{
    PopupKeys keys = EmptyLayout(8);
    SetLimitFields(keys, place);
    SetTitle(keys, place, 158, 22);
    SetKeyRect(keys[4], place, 4, 44, 74, 34, PopupCode::StepDown, "<");
    SetKeyRect(keys[5], place, 88, 44, 74, 34, PopupCode::StepUp, ">");
    SetKeyRect(keys[6], place, 4, 84, 74, 34, PopupCode::Escape, "ESC");
    SetKeyRect(keys[7], place, 88, 84, 74, 34, PopupCode::Return, "RET");
    return keys;
}

PopupKeys BuildStepKeyboard(const SLayoutPlace& place)
{
    // Keys 4 to 7 have the same order and codes as on the select keyboard. The steps of ten are
    // appended as keys 8 and 9, although they stand at the outer ends of the row.
    PopupKeys keys = EmptyLayout(10);
    SetLimitFields(keys, place);
    SetTitle(keys, place, 158, 22);
    SetKeyRect(keys[4], place, 44, 44, 34, 34, PopupCode::StepDown, "<");
    SetKeyRect(keys[5], place, 88, 44, 34, 34, PopupCode::StepUp, ">");
    SetKeyRect(keys[6], place, 4, 84, 74, 34, PopupCode::Escape, "ESC");
    SetKeyRect(keys[7], place, 88, 84, 74, 34, PopupCode::Return, "RET");
    SetKeyRect(keys[8], place, 4, 44, 34, 34, PopupCode::StepDownTen, "<<");
    SetKeyRect(keys[9], place, 128, 44, 34, 34, PopupCode::StepUpTen, ">>");
    return keys;
}

PopupKeys BuildTextKeyboard(const SLayoutPlace& place, int mode)
{
    // The four leading keys and the 46 set below make 50. Because the index advances with each
    // key, inserting one shifts those after it and needs a larger count.
    PopupKeys keys = EmptyLayout(50);
    SetTitle(keys, place, 302, 16);
    size_t at = 4;
    static constexpr std::array<SCharKey, 10> kDigits = {
        {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'}, {"6", '6'}, {"7", '7'}, {"8", '8'}, {"9", '9'},
         {"0", '0'}}};
    static constexpr std::array<SCharKey, 10> kSymbols = {{{"+", '+'},
                                                           {"''", '"'},
                                                           {"*", '*'},
                                                           {"?", '?'},
                                                           {"%", '%'},
                                                           {"&", '&'},
                                                           {"/", '/'},
                                                           {"(", '('},
                                                           {")", ')'},
                                                           {"=", '='}}};
    // Only the upper case mode swaps the digits for symbols; the control mode keeps the digits.
    const auto& first = mode == 1 ? kSymbols : kDigits;
    // Keys are 24 wide with a gap of 2, hence the pitch of 26. The tenth key starts at 4 + 26 * 9
    // = 238 and ends at 262, before the delete key at 268.
    for (int k = 0; k < 10; ++k)
        SetKeyRect(keys[at++], place, 4 + 26 * k, 22, 24, 24, CharacterCode(first[k].character), first[k].label);
    SetKeyRect(keys[at++], place, 268, 22, 38, 24, PopupCode::Delete, "<<");
    static constexpr char kRow2[] = "QWERTZUIOP";
    for (int k = 0; k < 10; ++k)
        SetLetterKey(keys[at++], place, 22 + 26 * k, 48, kRow2[k], mode);
    // With height 50 this key runs from 48 to 98 and so covers the second and third letter rows.
    SetKeyRect(keys[at++], place, 282, 48, 24, 50, PopupCode::Return, "R\nE\nT");
    SetKeyRect(keys[at++], place, 4, 74, 32, 24, PopupCode::Cap, "Cap");
    static constexpr char kRow3[] = "ASDFGHJKL";
    for (int k = 0; k < 9; ++k)
        SetLetterKey(keys[at++], place, 38 + 26 * k, 74, kRow3[k], mode);
    static constexpr std::array<SCharKey, 3> kRow4First = {{{"<", '<'}, {">", '>'}, {"\\", '\\'}}};
    static constexpr std::array<SCharKey, 3> kRow4Comma = {{{",", ','}, {";", ';'}, {"@", '@'}}};
    static constexpr std::array<SCharKey, 3> kRow4Point = {{{".", '.'}, {":", ':'}, {".", '.'}}};
    static constexpr std::array<SCharKey, 3> kRow4Dash = {{{"-", '-'}, {"__", '_'}, {"-", '-'}}};
    // The index picks a column of the three-entry tables below. A mode other than 1 or 2 falls
    // back to column 0, so the tables are not read out of range.
    const size_t m = mode == 1 ? 1 : mode == 2 ? 2 : 0;
    SetKeyRect(keys[at++], place, 18, 100, 24, 24, CharacterCode(kRow4First[m].character), kRow4First[m].label);
    static constexpr char kRow4[] = "YXCVBNM";
    // Slot 0 of this row is taken by the key set above, so the letters fill slots 1 to 7 and the
    // three punctuation keys slots 8 to 10, the last one ending at 18 + 260 + 24 = 302.
    for (int k = 0; k < 7; ++k)
        SetLetterKey(keys[at++], place, 18 + 26 * (k + 1), 100, kRow4[k], mode);
    const std::array<const SCharKey*, 3> tail = {&kRow4Comma[m], &kRow4Point[m], &kRow4Dash[m]};
    for (int k = 0; k < 3; ++k)
        SetKeyRect(keys[at++], place, 18 + 26 * (k + 8), 100, 24, 24, CharacterCode(tail[k]->character),
                   tail[k]->label);
    SetKeyRect(keys[at++], place, 4, 126, 32, 24, PopupCode::Ctrl, "Ctrl");
    SetKeyRect(keys[at++], place, 52, 126, 200, 24, CharacterCode(' '), " ");
    SetKeyRect(keys[at], place, 268, 126, 38, 24, PopupCode::Escape, "ESC");
    return keys;
}

PopupKeys BuildListWindow(const SLayoutPlace& place, int listKind)
{
    constexpr int kUserList = 4;
    const bool users = listKind == kUserList;
    // The user list has one row of buttons instead of two. Its buttons move down by 34 units and
    // the list area grows by the same 34, so the gap stays 2: 30 + 132 = 162 before 164, and 30 +
    // 166 = 196 before 198.
    const int y = users ? 198 : 164;
    PopupKeys keys = EmptyLayout(12);
    const int areaHeight = users ? 166 : 132;
    // CPopupWindow hands the rectangle of key 0 to the list as its drawing area. The code 0 equals
    // ListUp, but these keys are not pressed because the hit test starts at the title.
    for (size_t i = 0; i < 3; ++i)
        SetKeyRect(keys[i], place, 4, 30, 184, areaHeight, 0, "");
    SetTitle(keys, place, 184, 22);
    SetKeyRect(keys[4], place, 4, y, 32, 32, PopupCode::ListPageUp, "<<");
    SetKeyRect(keys[5], place, 38, y, 32, 32, PopupCode::ListUp, "<");
    // Without the second button row the user list has no other place for ESC, so it takes the
    // place of RET.
    if (users)
        SetKeyRect(keys[6], place, 72, y, 48, 32, PopupCode::Escape, "ESC");
    else
        SetKeyRect(keys[6], place, 72, y, 48, 32, PopupCode::Return, "RET");
    SetKeyRect(keys[7], place, 122, y, 32, 32, PopupCode::ListDown, ">");
    SetKeyRect(keys[8], place, 156, y, 32, 32, PopupCode::ListPageDown, ">>");
    // Keys 9 to 11 stay empty for list kinds that do not use them, and an empty key is skipped in
    // drawing and hit testing.
    if (listKind == 1)
        SetKeyRect(keys[9], place, 4, 198, 66, 32, PopupCode::Rename, "KB");
    if (!users)
        SetKeyRect(keys[10], place, 122, 198, 66, 32, PopupCode::Escape, "ESC");
    if (listKind == 1)
        SetKeyRect(keys[11], place, 72, 198, 48, 32, PopupCode::ListAction, "WP");
    else if (listKind == 3)
        SetKeyRect(keys[11], place, 72, 198, 48, 32, PopupCode::ListAction, "SEL");
    return keys;
}

PopupKeys BuildBootPage(const SLayoutPlace& place, int backupState)
{
    PopupKeys keys = EmptyLayout(6);
    SetKeyRect(keys[0], place, 4, 30, 110, 84, 0, "");
    SetTitle(keys, place, 158, 22);
    // State 2 fills only key 4, states 3 and 6 only key 5 with different codes. In other states
    // the page has its text area and title but no button.
    if (backupState == 2)
        SetKeyRect(keys[4], place, 126, 30, 36, 36, PopupCode::BootNext, "BOOT");
    if (backupState == 3)
        SetKeyRect(keys[5], place, 126, 78, 36, 36, PopupCode::BootNext, "OK");
    else if (backupState == 6)
        SetKeyRect(keys[5], place, 126, 78, 36, 36, PopupCode::BootRestore, "BOOT");
    return keys;
}

namespace {

bool ModeIn(int mode, std::initializer_list<int> modes)
{
    for (int m : modes)
        if (m == mode)
            return true;
    return false;
}

}  // namespace

SLoginLabels LoginFieldWords(int mode)
{
    // The three words are chosen independently. Mode 5 gives "User" and "Level" with an empty
    // third word; mode 3 gives "Password" and twice "new Password". The mode lists must agree with
    // those in BuildLoginWindow, or a field would appear without a word or a word without a field.
    SLoginLabels words;
    if (ModeIn(mode, {1, 4, 5, 6, 7, 9}))
        words.first = "User";
    else if (mode == 3)
        words.first = "Password";
    if (ModeIn(mode, {3, 4, 11}))
        words.second = "new Password";
    else if (ModeIn(mode, {5, 6, 10}))
        words.second = "Level";
    if (ModeIn(mode, {1, 6, 8}))
        words.third = "Password";
    else if (ModeIn(mode, {3, 4, 11}))
        words.third = "new Password";
    return words;
}

PopupKeys BuildLoginWindow(const SLayoutPlace& place, int mode, const SLoginLabels& labels)
{
    PopupKeys keys = EmptyLayout(9);
    SetTitle(keys, place, 158, 22);
    // The code of a field decides what is entered into it, so key 4 asks for a user or a password
    // depending on the mode. A mode in none of the lists, such as 0, leaves keys 4 to 6 empty and
    // offers only ESC and RET beside the title.
    if (ModeIn(mode, {1, 4, 5, 6, 7, 9}))
        SetKeyRect(keys[4], place, 4, 30, 110, 26, PopupCode::LoginUser, labels.first);
    else if (mode == 3)
        SetKeyRect(keys[4], place, 4, 30, 110, 26, PopupCode::LoginPassword, labels.first);
    if (ModeIn(mode, {3, 4, 11}))
        SetKeyRect(keys[5], place, 4, 58, 110, 26, PopupCode::LoginNewPassword, labels.second);
    else if (ModeIn(mode, {5, 6, 10}))
        SetKeyRect(keys[5], place, 4, 58, 110, 26, PopupCode::LoginLevel, labels.second);
    if (ModeIn(mode, {1, 6, 8, 3, 4, 11}))
        SetKeyRect(keys[6], place, 4, 88, 110, 26, PopupCode::LoginSecondPassword, labels.third);
    SetKeyRect(keys[7], place, 126, 30, 36, 36, PopupCode::Escape, "ESC");
    SetKeyRect(keys[8], place, 126, 78, 36, 36, PopupCode::Return, "RET");
    return keys;
}
