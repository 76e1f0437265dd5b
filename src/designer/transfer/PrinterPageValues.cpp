/*
 * Maps numbered settings entries onto the page's fields and back, and checks the widths that
 * result. SetValue and GetValue use the same numbering and the same inversions, so a number stored
 * under an entry reads back unchanged, while a switch reads back as 0 or 1. Check reports problems
 * without correcting the fields.
 */
#include "designer/transfer/PrinterPageValues.h"

#include <cstdint>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"

namespace platform {

namespace {

constexpr int kLineWidthLimit = 256;

// Nonzero input collapses to 0, so a value of 5 is held as 0 and read back as 1.
int Not(int value)
{
    return value == 0 ? 1 : 0;
}

}  // namespace

void PrinterPageValues::SetDefaults()
{
    noPrinter = 1;
    baudRate = 9600;
    lineWidth = 79;
    twoLine = 0;
    option = 0;
    number = 750;
    textWidth = 40;
    valueWidth = 21;
    unitWidth = 18;
}

void PrinterPageValues::SetValue(int entry, int value)
{
    switch (entry) {
    case 0: noPrinter = Not(value); break;
    case 1: baudRate = value; break;
    case 2: textWidth = value; break;
    case 3: unitWidth = value; break;
    case 4: valueWidth = value; break;
    case 5: lineWidth = value; break;
    case 6: twoLine = Not(value); break;
    case 7: option = Not(value); break;
    case 8: number = value; break;
    default: GetModelContext().WarningBeep(); break;
    }
}

bool PrinterPageValues::GetValue(int entry, int* value) const
{
    switch (entry) {
    case 0: *value = Not(noPrinter); return true;
    case 1: *value = baudRate; return true;
    case 2: *value = textWidth; return true;
    case 3: *value = unitWidth; return true;
    case 4: *value = valueWidth; return true;
    case 5: *value = lineWidth; return true;
    case 6: *value = Not(twoLine); return true;
    case 7: *value = Not(option); return true;
    case 8: *value = number; return true;
    default: GetModelContext().WarningBeep(); return false;
    }
}

std::vector<unsigned> PrinterPageValues::Check() const
{
    std::vector<unsigned> messages;
    if (lineWidth >= kLineWidthLimit)
        messages.push_back(TextId(490));
    // Summed in 64 bits, so large widths cannot wrap into a sum that fits.
    const int64_t line = lineWidth;
    const int64_t valueAndUnit = int64_t{valueWidth} + unitWidth;
    // Two lines need the text column and the value-and-unit pair to fit one by one; a single line
    // needs their sum to fit. The defaults just pass: 40 + 21 + 18 = 79 against a line width of
    // 79.
    const bool fits = twoLine != 0 ? textWidth <= line && valueAndUnit <= line
                                   : int64_t{textWidth} + valueAndUnit <= line;
    if (!fits)
        messages.push_back(TextId(399));
    return messages;
}

}  // namespace platform
