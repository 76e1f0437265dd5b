#pragma once

#include <functional>
#include <string>
#include <vector>

#include "designer/app/MaskSettingsEntry.h"

// The rules of the settings for all masks (background, kind, size, print format, print
// factor, form feed) and of the screen savers, without windows: list cells, the printed
// length of a print mask, the checks of the mask settings dialog and the change of many
// screen saver records at once.
namespace MaskSetRules {

// Mask kinds as the record keeps them.
inline constexpr int kScreenMask = 0;
inline constexpr int kPrintMask = 2;
// Screen saver times run from 0 to this.
inline constexpr int kMaxSaverTime = 1000;
// The compiled mask keeps width and height in 16 bits.
inline constexpr int kMaxMaskSide = 65535;

// Change bits of the mask settings dialog.
namespace MaskChange {
inline constexpr int Color = 0x01;
inline constexpr int Kind = 0x02;
inline constexpr int Size = 0x04;
inline constexpr int PrintFactor = 0x08;
inline constexpr int PrintFormat = 0x10;
inline constexpr int FormFeed = 0x20;
}  // namespace MaskChange

// Change bits of the screen saver dialog.
namespace SaverChange {
inline constexpr int FirstOn = 0x01;
inline constexpr int SecondOn = 0x02;
inline constexpr int FirstTime = 0x04;
inline constexpr int SecondTime = 0x08;
inline constexpr int TargetOn = 0x10;
inline constexpr int Target = 0x20;
}  // namespace SaverChange

// The printed length of a length in pixels: text 814 with centimetres (German library)
// or inches and their tenths; "???" without a resolution or divisor.
std::string FormatPrintLength(int length, int divisor, int resolution, bool german);

// The cell of the mask settings list (columns 0 to 6) for the record; the print formats
// are those of the project's printer definition (element k - 1 is format k).
std::string MaskSetCell(const CMaskSettingsEntry& record, int column, const std::vector<std::string>& formats);
// The cell of the screen saver list (columns 0 to 3).
std::string ScreenSaverCell(const CMaskSettingsEntry& record, int column);
// The header text of a list column, cut to 19 characters.
std::string ListHeader(unsigned textId);

// The values the mask settings dialog edits.
struct MaskSetValues {
    int kind = -1;
    int backColor = 0;
    bool noColor = false;
    int width = 0;
    int height = 0;
    int printFactor = 1;
    // Index into the print formats; negative for none.
    int printFormat = -1;
    bool formFeed = false;
};
MaskSetValues ValuesOf(const CMaskSettingsEntry& record);

// What the dialog knows of the mask and the panel when OK is pressed.
struct MaskSetContext {
    // False when the mask's document could not be had: every check is skipped.
    bool haveDocument = false;
    bool hasObjects = false;
    int currentWidth = 0;
    int currentHeight = 0;
    bool inDirectory = true;
    int panelWidth = 0;
    int panelHeight = 0;
    // The printable width of the chosen print format (0 when none was read).
    int printableWidth = 0;
};

// Where the fault of a refused OK is, for the focus.
enum class MaskSetFault { None, PanelSize, PrintFormat, Width, Height, PrintFactor };

// Whether OK has to ask first (576) whether the objects outside the smaller size may go:
// the mask holds objects and the new size is smaller in width or height (whether an
// object really sticks out is the document's to tell).
bool ShrinksMaskWithObjects(const MaskSetValues& values, const MaskSetContext& context);
// The first check that refuses OK (message 537): a screen mask enlarged past the panel,
// a print mask without print format or wider than its print format, and a print factor,
// width or height outside what the compiled mask can keep.
MaskSetFault CheckMaskSetValues(const MaskSetValues& values, const MaskSetContext& context);
// Writes the fields whose change bit is set into the record; the changed flag is set
// when any bit is.
void ApplyMaskSetValues(CMaskSettingsEntry& record, const MaskSetValues& values, int changeBits);
// After a kind change to a screen mask (0 or 1): the size lowered to the panel, the
// print factor 1.
void FitToPanel(MaskSetValues& values, int panelWidth, int panelHeight);

// The screen saver values of the dialog for the records it edits at once: the first
// flagged record's values, and which of them differ in a further flagged record.
struct SaverValues {
    // 0 off, 1 on, 2 undecided.
    int firstOn = 0;
    int secondOn = 0;
    int targetOn = 0;
    int firstTime = 0;
    int secondTime = 0;
    int targetKey = CMaskSettingsEntry::kNoMask;
    bool firstTimeUndecided = false;
    bool secondTimeUndecided = false;
    bool targetUndecided = false;
};
// From the records whose screen saver selection flag is set.
SaverValues LoadSaverValues(const std::vector<CMaskSettingsEntry*>& records);
// A click on a three-state box: from off it goes on, from on or undecided off.
int NextSwitchState(int state);
// A time typed: true with the value when it is digits only and within 0 to 1000 (an
// empty text counts as 0).
bool ParseSaverTime(const std::string& text, int* value);
// Writes every value whose change bit is set into every flagged record; the target name
// comes from the lookup (which leaves the name as it was when the key is not found).
// The changed flag is set on each when any bit is set.
void ApplySaverValues(const std::vector<CMaskSettingsEntry*>& records, const SaverValues& values, int changeBits,
                      const std::function<bool(int key, std::string* name)>& maskNameByKey);

}  // namespace MaskSetRules
